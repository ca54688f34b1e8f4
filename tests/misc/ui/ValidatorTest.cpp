/*
 * Checks how a text field's length limit behaves while typing, during dialog validation and after
 * copying. Each test puts a validator on the one field of a small real dialog, then drives it with
 * a handmade key event or with the dialog's own validation and transfer calls. ModalAnswerer
 * answers the message boxes, so an answer must be queued with Expect before the call that opens a
 * box. Results are read back from the field, the bound string and the recorded titles and
 * messages.
 */
#include "ui/TextMaxLenValidator.h"

#include "ModalAnswerer.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace {

struct Dialog {
    explicit Dialog(const wxString& name = wxTextCtrlNameStr) {
        dialog = new wxDialog(nullptr, wxID_ANY, "dialog");
        text = new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
        dialog->Show();
    }
    ~Dialog() {
        dialog->Destroy();
        zorptest::Yield();
    }
    // SetValidator stores a clone, so this returns the field's own copy and not the object a test
    // passed in. The cast is unchecked: a TextMaxLenValidator must have been set first.
    TextMaxLenValidator* Validator() { return static_cast<TextMaxLenValidator*>(text->GetValidator()); }
    // Sends a character event as typing would; true when it passed on.
    bool Type(int key) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        // WXK_BACK (8) and WXK_DELETE (127) lie below WXK_START, so they carry their own code as
        // the character.
        event.m_uniChar = key < WXK_START ? key : WXK_NONE;
        event.SetEventObject(text);
        // The handler is called directly, so the native control never inserts the key. That is why
        // the tests look for a passed key in the bound string and not in the field.
        Validator()->OnChar(event);
        return event.GetSkipped();
    }
    wxDialog* dialog;
    wxTextCtrl* text;
};

TEST(TextMaxLenValidator, TypingAtTheLimitIsRefused) {
    Dialog d;
    wxString value = "0123456789";
    d.text->SetValidator(TextMaxLenValidator(&value, 10));
    ASSERT_TRUE(d.dialog->TransferDataToWindow());
    EXPECT_EQ(d.text->GetValue(), "0123456789");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(d.Type('x'));  // swallowed
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Maximum Limit for Text Input");
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, "Text input exceeds maximum length of 10 characters.\n");
    EXPECT_EQ(d.text->GetValue(), "0123456789");
    // Erasing keys pass.
    EXPECT_TRUE(d.Type(WXK_BACK));
    EXPECT_TRUE(d.Type(WXK_DELETE));
    // Below the limit a key passes and is recorded in the bound string.
    d.text->ChangeValue("abc");
    // Position 1 is between "a" and "b", so the new letter gives "aZbc".
    d.text->SetInsertionPoint(1);
    value = "abc";
    EXPECT_TRUE(d.Type('Z'));
    EXPECT_EQ(value, "aZbc");
}

TEST(TextMaxLenValidator, ValidationTruncatesAndKeepsTheDialogOpen) {
    Dialog d("Folder Name");
    wxString value;
    d.text->SetValidator(TextMaxLenValidator(&value, 10));
    d.text->ChangeValue("abcdefghijKL");  // 12 characters, e.g. pasted
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(d.dialog->Validate());
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Maximum Limit for Text Input (Folder Name)");
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message,
              "Text input exceeds maximum length of 10 characters.\nText will be truncated at this maximum limit.");
    EXPECT_EQ(d.text->GetValue(), "abcdefghij");
    EXPECT_EQ(value, "abcdefghij");
    EXPECT_EQ(d.text->GetInsertionPoint(), 10);
    // Now within the limit it validates and transfers.
    EXPECT_TRUE(d.dialog->Validate());
    EXPECT_TRUE(d.dialog->TransferDataFromWindow());
}

TEST(TextMaxLenValidator, WideCharactersCountOnceAndLimitsCanBeOff) {
    Dialog d;
    wxString value;
    d.text->SetValidator(TextMaxLenValidator(&value, 10));
    // The limit counts characters, not bytes: these ten take 30 bytes in UTF-8 and still fit a
    // limit of 10.
    wxString japanese(wxUniChar(0x65e5), 10);  // 10 double-byte characters
    d.text->ChangeValue(japanese);
    EXPECT_TRUE(d.dialog->Validate());
    EXPECT_EQ(value, japanese);

    Dialog off;
    wxString offValue;
    off.text->SetValidator(TextMaxLenValidator(&offValue, 0));
    // With a limit of 0 even 600 characters validate.
    off.text->ChangeValue(wxString('x', 600));
    EXPECT_TRUE(off.dialog->Validate());

    Dialog disabled;
    wxString disabledValue;
    disabled.text->SetValidator(TextMaxLenValidator(&disabledValue, 3));
    // Eight characters against a limit of 3 pass only because the field is disabled.
    disabled.text->ChangeValue("too long");
    disabled.text->Disable();
    EXPECT_TRUE(disabled.dialog->Validate());
}

TEST(TextMaxLenValidator, CopyWithoutStringWorksOnItsOwn) {
    Dialog d;
    d.text->SetValidator(TextMaxLenValidator(nullptr, 5));
    TextMaxLenValidator* clone = d.Validator();
    // The validator was built with a null string, yet the clone in the field has one of its own.
    // The unbound object below still returns null.
    ASSERT_NE(clone->GetBoundString(), nullptr);
    EXPECT_EQ(clone->GetMaxLength(), 5);
    d.text->ChangeValue("abc");
    EXPECT_TRUE(d.dialog->Validate());
    EXPECT_EQ(*clone->GetBoundString(), "abc");
    TextMaxLenValidator unbound(nullptr, 5);
    EXPECT_EQ(unbound.GetBoundString(), nullptr);
    EXPECT_FALSE(unbound.Validate(nullptr));
}

}  // namespace
