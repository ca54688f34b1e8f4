// The barcode builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "BarcodeBuilders.h"

#include "BuilderTable.h"

namespace {

const BuilderEntry kBarcodeBuilders[] = {
    {"ZORPPDF417Cmd", WithKeyword<ZORPPDF417Cmd>, "PDF417"},
    {"ZORPFillOMRCmd", WithKeyword<ZORPFillOMRCmd>, "FILLOMR"},
    {"ZORPMaxiCodeCmd", WithKeyword<ZORPMaxiCodeCmd>, "MAXICODE"},
    {"ZORPDataMatrixCmd", WithKeyword<ZORPDataMatrixCmd>, "DATAMATRIX"},
    {"ZORPQRCodeCmd", WithKeyword<ZORPQRCodeCmd>, "QRCODE"},
    {"ZORPUSPS4CBCmd", WithKeyword<ZORPUSPS4CBCmd>, "USPS4CB"},
    {"ZORPOMRInitCmd", WithKeyword<ZORPOMRInitCmd>, "OMRINIT"},
};

const InsertEntry kBarcodeInserts[] = {
    {121, "PDF417", "ZORPPDF417Cmd", true},
    {122, "FILLOMR", "ZORPFillOMRCmd", true},
    {123, "MAXICODE", "ZORPMaxiCodeCmd", true},
    {124, "DATAMATRIX", "ZORPDataMatrixCmd", true},
    {125, "QRCODE", "ZORPQRCodeCmd", true},
    {126, "USPS4CB", "ZORPUSPS4CBCmd", true},
    {127, "OMRINIT", "ZORPOMRInitCmd", false},
};

}  // namespace

BuilderTable BarcodeBuilderTable() { return MakeBuilderTable(kBarcodeBuilders, kBarcodeInserts); }
