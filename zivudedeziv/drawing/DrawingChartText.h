// Writing the DDG chart commands and editing their parameter arrays, without
// a window: the chart dialog's values in, the command text out.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "DrawingChartCommand.h"

class EditRequest;

// The keyword of a chart type (0 to 4); empty for any other.
wxString ChartKeyword(int type);
// Bar, curve and Pareto charts have a width and a height; pie and radar
// charts a radius.
bool ChartHasRadius(int type);

// Labels (elements 0, 2, 4 ...) and values (1, 3, 5 ...) of a label-value
// array. An odd array gives its last label an empty value.
void SplitChartElements(const wxArrayString& elements, wxArrayString& labels, wxArrayString& values);

// The label-value array from the pairs: one line, or, with more than three
// pairs outside prefixed line mode, one pair per line.
wxString ChartPairsText(const wxArrayString& labels, const wxArrayString& values, const wxString& lineBreak,
                        bool prefixedLineMode);

// Adds "/Stack true" or another option to a parameter array text, keeping an
// array spread over lines on lines of its own.
void AddParamOption(const EditRequest& request, wxString& text, const wxString& option);

// The command from the dialog's values: data (pairs, the DDG index "0" or the
// variable), sizes, params, Pareto lineparams and the keyword of the chart
// type, with the panel's move in front. Sets the request's result text, its
// cursor back-off on edit, and appends the trailing text.
void WriteChartCommand(EditRequest& request, const ChartValues& values, const wxString& moveText, bool edit);

// An entered pair made source elements: a label becomes a string literal
// unless it is a known variable typed without parentheses; a value typed
// with a parenthesis at either end becomes a string literal. A text whose
// first "(" closes before its end (an expression such as "(x) CASEUP") is
// kept as it stands.
void NormalizeChartPair(EditRequest& request, wxString& label, wxString& value);
