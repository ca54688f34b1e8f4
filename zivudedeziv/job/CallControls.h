// Where the start-mode, form, frame and call dialogs keep their controls in
// the dialog's call slots (MyDialog::m_call.controls).
#pragma once

enum CallControl {
    // SETFRAME, SETMARGIN, SHIFT: the operand fields in source order (SETFRAME
    // has no third), then SETFRAME's colour and pattern boxes.
    FrameField = 0,
    FrameColorBox = 4,
    FramePatternBox = 5,
    // Start modes: the name rows and the count row.
    StartFirstField = 0,
    StartSecondField = 1,
    StartCountField = 2,
    // SETFORM: the form, plane and copies fields.
    FormNameField = 0,
    // ICALL, SCALL, FCALL.
    CallFileField = 0,
    CallScaleField = 1,
    CallRotationField = 2,
    CallAlignBox = 3,
    CallFitBox = 4,
    CallBoxWidthField = 5,
    CallBoxHeightField = 6,
    CallBoxRotationBox = 7,
};
