// Plain checks of operand texts, shared by the operand readers, the value
// validators and the dialogs. Values are byte strings (one wxChar per byte).
#pragma once

#include <wx/string.h>

class ZORPTokenIterator;

// Token masks of the operand readers.
enum : int {
    OperandMask = 0xFED7FE,  // every kind but comments, blanks, form feeds, line ends
    LineMask = 0xFFF7FE,     // every kind but comments and blanks
    EveryTokenMask = 0xFFFFFF
};

// The whole text as a decimal number in the C locale: optional sign, digits
// with an optional point, optional exponent. No blanks, no hexadecimal forms,
// no "inf" or "nan"; a value beyond the range of a double is none.
bool ParseDecimalNumber(const wxString& text, double* out);

// The whole text as a 32-bit whole number in base 10 (optional sign, digits).
bool ParseWholeNumber(const wxString& text, long* out);

// True when the whole value reads as a number; `invalid` then tells whether
// it breaks the whole-number or range demand. A minimum of -2147483648 turns
// every range check off, a maximum of 2147483647 the upper one.
bool IsNumericValue(bool* invalid, const wxString& value, bool wholeNumber, double minimum, double maximum);

// "<0A1f>", "0A1F", "<>": hexadecimal digits between optional angle brackets.
bool IsHexString(const wxString& value);

// Called after an array's closing "]" was read backward: reads back to the
// matching "[" and returns "[" and the body without the closing bracket.
wxString CollectArrayBackward(ZORPTokenIterator& it);

// Empty when parentheses and angle brackets (outside parentheses) balance in
// the value, split into characters of the code page (0: the system's); else
// the message naming the field.
wxString CheckBalancedBrackets(const wxString& value, const wxString& fieldName, long codePage);
