// The PDF builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "PdfBuilders.h"

#include "BuilderTable.h"

namespace {

const BuilderEntry kPdfBuilders[] = {
    {"ZORPSetPIFCmd", WithKeyword<ZORPSetPIFCmd>, "SETPIF INDEXPIF"},
    {"ZORPBookmarkCmd", WithKeyword<ZORPBookmarkCmd>, "BOOKMARK"},
    {"ZORPPDFDestCmd", WithKeyword<ZORPPDFDestCmd>, "PDFDEST"},
    {"ZORPPDFOpenCmd", WithKeyword<ZORPPDFOpenCmd>, "PDFOPEN"},
    {"ZORPPDFInfoCmd", WithKeyword<ZORPPDFInfoCmd>, "PDFINFO"},
};

const InsertEntry kPdfInserts[] = {
    {228, "SETPIF", "ZORPSetPIFCmd", false},
    {229, "INDEXPIF", "ZORPSetPIFCmd", false},
    {230, "BOOKMARK", "ZORPBookmarkCmd", false},
    {231, "PDFDEST", "ZORPPDFDestCmd", false},
    {232, "PDFOPEN", "ZORPPDFOpenCmd", false},
    {233, "PDFINFO", "ZORPPDFInfoCmd", false},
};

}  // namespace

BuilderTable PdfBuilderTable() { return MakeBuilderTable(kPdfBuilders, kPdfInserts); }
