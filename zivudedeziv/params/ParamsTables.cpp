// Key tables of the parameter dictionary.
#include "ParamsDictionary.h"

namespace {

// The position in this table is the key's index, shared with `present`, `values` and `patterns`,
// so an inserted or moved name shifts what those slots mean. WriteParamsText writes the pairs in
// this order. Entry 0 is no real key: it stands for the code written first, without a key. The
// chart keys run from 1 to 42 (/XFloat), the Miscellaneous keys from 43 to 67 and the OMR keys
// from 68 to 79.
const char* const kParamKeys[params::kParamKeyCount] = {
    "[",
    // chart page
    "/3D", "/3DAngle", "/3DThickness", "/BarSpace", "/BarSpace2", "/BGColor", "/BGLineColor", "/BurstList",
    "/ChartDir", "/ChartOrder", "/CheckLabelOverlap", "/ClusterMode", "/ColorCycle", "/ColorTable", "/DrawMode",
    "/ExtraSpace", "/FitSpace", "/HalfPie", "/KeepRatio", "/LabelColw", "/LabelDashColor", "/LabelDashWidth",
    "/LabelOffset", "/LineDash", "/MaxVal", "/MinVal", "/MergeValue", "/OriLine", "/PlotSymbol", "/PrintLabel",
    "/PrintScale", "/PrintValue", "/ScaleStep", "/ShadeAdjust", "/SliceBurst", "/SliceSepColor", "/SliceSepWidth",
    "/SpotLabels", "/SpotOffset", "/SpotSize", "/Stack", "/XFloat",
    // Miscellaneous page
    "/BookletMismatch", "/PagesPerBooklet", "/Caching", "/MixPlexCount", "/CacheICALL", "/TransWeight",
    "/Interpolate", "/PageRange", "/QWBTmode", "/MediaSubst", "/MUPduplex", "/ResolvePath", "/DotsPerModule",
    "/RowHeight", "/AlignChar", "/AmPm", "/DaylightSaving", "/DaysLong", "/DaysShort", "/DefaultDate",
    "/DefinedDate", "/MonthsLong", "/MonthsShort", "/TimeZone", "/TimeZoneName",
    // OMR page
    "/OMRMap", "/OMRDir", "/OMRHskip", "/OMRVskip", "/OMRHdisp", "/OMRVdisp", "/OMRMode", "/OMRSlugFont",
    "/OMRSlugSize", "/OMRSlugChar", "/OMRWriteResp", "/OMRconfig"};

// Runs parallel to the Miscellaneous keys of kParamKeys: a key added there needs its category at
// the same place here.
const char* const kMiscCategories[params::kMiscKeyLast - params::kChartKeyLast] = {
    "Booklet", "Booklet", "Caching", "Duplex", "ICALL Caching", "ICALL Image Quality", "Image Rendition",
    "Job Reprint", "QWBT Migration", "Media Selection", "Multi-up", "PDF Interactive Features", "PDF417 Bar Code",
    "PDF417 Bar Code", "SHMF Alignment", "Date/Time", "Date/Time", "Date/Time", "Date/Time", "Date/Time",
    "Date/Time", "Date/Time", "Date/Time", "Date/Time", "Date/Time"};

// The order matches the slots of `formatCharPresent` and `formatChars`, and is the order of
// writing.
const char* const kFormatCharKeys[params::kFormatCharCount] = {"/DecimalPoint", "/NSign",        "/FDecimalPoint",
                                                               "/FNSign",       "/FPSign",       "/FPunctuation",
                                                               "/FDigit",       "/FLZDigit"};

const char* const kLayoutKeys[params::kLayoutKeyCount] = {
    "/PageWidth", "/PageHeight", "/LayoutMarks", "/MarkLength", "/MarkWidth", "/MarkOffset", "/TopBleed", "/BottomBleed",
    "/LeftBleed", "/RightBleed", "/HGutter",    "/VGutter",     "/Across",    "/Down",      "/Rotate",   "/FillOrder"};

template <size_t N>
wxString At(const char* const (&table)[N], int index) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    return index >= 0 && size_t(index) < N ? wxString(table[index]) : wxString();
}

template <size_t N>
int Find(const char* const (&table)[N], const wxString& key, size_t first) {
    // The comparison is exact, so case and the leading slash count.
    for (size_t i = first; i < N; ++i)
        if (key == table[i]) return int(i);
    return -1;
}

}  // namespace

namespace params {

wxString ParamKey(int index) { return At(kParamKeys, index); }
// The search starts at 1, so "[" gives -1 and not the keyless entry 0.
int FindParamKey(const wxString& key) { return Find(kParamKeys, key, 1); }

wxString MiscCategory(int index) {
    if (index <= kChartKeyLast || index > kMiscKeyLast) return wxString();
    // The first key after kChartKeyLast reads category 0, hence the extra 1.
    return kMiscCategories[index - kChartKeyLast - 1];
}

wxString FormatCharKey(int index) { return At(kFormatCharKeys, index); }
int FindFormatCharKey(const wxString& key) { return Find(kFormatCharKeys, key, 0); }
wxString LayoutKey(int index) { return At(kLayoutKeys, index); }
int FindLayoutKey(const wxString& key) { return Find(kLayoutKeys, key, 0); }

}  // namespace params
