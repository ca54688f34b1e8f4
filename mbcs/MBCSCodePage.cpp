/*
 * Finds the system code page and maps code pages to lexer values and XML encoding names, and names
 * back to code pages. MBCS_GetSystemCodePage asks the environment variable first and falls back to
 * a value taken from the locale once per process; the other system functions feed its answer to
 * the plain mappings. An unknown code page gets the defaults 8192 and "ISO-8859-1", while an
 * unknown name gives 0. Names are read back by running the name mapping over a list of code pages,
 * so mapping and list must be changed together.
 */
#include "MBCSCodePage.h"

#include <langinfo.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Charset names as glibc reports them, upper-cased without separators.
long CodePageFromCharset(const char* charset) {
    // Dropping separators and folding case lets one comparison cover several spellings:
    // "Shift_JIS" and "shift-jis" both become SHIFTJIS. The folding is plain ASCII arithmetic and
    // does not depend on the locale. A null charset leaves the name empty and ends at 1252.
    std::string name;
    for (const char* p = charset ? charset : ""; *p; ++p) {
        char c = *p;
        if (c == '-' || c == '_') continue;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        name += c;
    }
    if (name == "UTF8") return 65001;
    if (name == "SHIFTJIS" || name == "SJIS" || name == "CP932") return 932;
    if (name == "GBK" || name == "CP936") return 936;
    if (name == "GB18030") return 54936;
    if (name == "BIG5" || name == "CP950" || name == "BIG5HKSCS") return 950;
    if (name == "EUCKR") return 51949;
    if (name == "EUCJP") return 51932;
    return 1252;
}

long LocaleCodePage() {
    static std::once_flag once;
    static long codePage = 1252;
    std::call_once(once, [] {
        // The program may not have called setlocale yet; nl_langinfo then
        // reports the C locale. Ask the environment's locale without
        // disturbing the program's own setting.
        locale_t loc = newlocale(LC_CTYPE_MASK, "", (locale_t)0);
        if (loc) {
            // The charset text may belong to loc, so it is turned into a number before loc is
            // freed.
            codePage = CodePageFromCharset(nl_langinfo_l(CODESET, loc));
            freelocale(loc);
        } else {
            // newlocale fails when, for instance, the environment names a locale that is not
            // installed; the program's current locale is asked instead.
            codePage = CodePageFromCharset(nl_langinfo(CODESET));
        }
    });
    return codePage;
}

}  // namespace

long MBCS_GetSystemCodePage() {
    const char* env = std::getenv("ZORP_CODEPAGE");
    if (env && *env) {
        char* end = nullptr;
        // strtol sets errno on overflow but does not reset it on success, so it is cleared first.
        // The whole text must be a non-negative number: "932" gives 932, while "932x", "-1" and an
        // overflowing number fall through to the locale.
        errno = 0;
        long value = std::strtol(env, &end, 10);
        if (errno == 0 && end && *end == '\0' && value >= 0) return value;
    }
    return LocaleCodePage();
}

bool MBCS_IsMultiByteSystemCodePage() {
    switch (MBCS_GetSystemCodePage()) {
    case 932: case 936: case 949: case 950: case 1361:
    case 51932: case 51936: case 51949: case 54936:
        return true;
    default:
        return false;
    }
}

long CodePageToEncodingType(long codePage) {
    switch (codePage) {
    case 932: return 0x10000;
    case 936: return 256;
    case 949: return 0x20000;
    case 950: return 4;
    case 1361: return 0x8000;
    case 51932: return 32;
    case 51936: return 16;
    case 51949: return 64;
    case 51950: return 128;
    case 54936: return 512;
    case 65001: return 0x40000;
    case 708: case 775: case 852: case 855: case 857: case 862: case 864:
    case 866: case 869: case 874: case 1250: case 1251: case 1253: case 1254:
    case 1255: case 1256: case 1257: case 1258: case 20866: case 21866:
    case 38598:
        return 16384;
    default:
        // 28591 lies just below this range and gets 8192, as do 1252 and 850.
        if (codePage >= 28592 && codePage <= 28605) return 16384;
        return 8192;
    }
}

wxString CodePageToEncodingString(long codePage) {
    static const char* const iso[] = {"ISO-8859-2", "ISO-8859-3", "ISO-8859-4",
                                      "ISO-8859-5", "ISO-8859-6", "ISO-8859-7",
                                      "ISO-8859-8", "ISO-8859-9", "ISO-8859-10"};
    // Stays in place for 1252, 28591 and other numbers that nothing below names. The way back is
    // therefore not exact: 1252 is written as "ISO-8859-1", which EncodingStringToCodePage reads
    // as 28591.
    const char* name = "ISO-8859-1";
    switch (codePage) {
    case 708: name = "CP-708"; break;
    case 775: name = "CP-775"; break;
    case 850: name = "CP-850"; break;
    case 852: name = "CP-852"; break;
    case 855: name = "CP-855"; break;
    case 857: name = "CP-857"; break;
    case 862: name = "CP-862"; break;
    case 864: name = "CP-864"; break;
    case 866: name = "CP-866"; break;
    case 869: name = "CP-869"; break;
    case 874: case 28601: name = "CP-874"; break;
    case 932: name = "Shift_JIS"; break;
    case 936: name = "GBK"; break;
    case 949: name = "UHC"; break;
    case 950: name = "Big5"; break;
    case 1250: name = "Windows-1250"; break;
    case 1251: name = "Windows-1251"; break;
    case 1253: name = "Windows-1253"; break;
    case 1254: name = "Windows-1254"; break;
    case 1255: name = "Windows-1255"; break;
    case 1256: name = "Windows-1256"; break;
    case 1257: name = "Windows-1257"; break;
    case 1258: name = "Windows-1258"; break;
    case 1361: name = "Johab"; break;
    case 20866: name = "KOI8-R"; break;
    case 21866: name = "KOI8-U"; break;
    case 28602: name = "ISO-8859-12"; break;
    case 28603: name = "ISO-8859-4"; break;
    case 28604: name = "ISO-8859-14"; break;
    case 28605: name = "ISO-8859-15"; break;
    case 38598: name = "ISO-8859-8-I"; break;
    case 51932: name = "EUC-JP"; break;
    case 51936: name = "EUC-CN"; break;
    case 51949: name = "EUC-KR"; break;
    case 51950: name = "EUC-TW"; break;
    case 54936: name = "GB18030"; break;
    case 65001: name = "UTF-8"; break;
    default:
        // 28592 takes iso[0], "ISO-8859-2", and 28600 takes iso[8], the last entry; the bounds
        // must keep matching the array's length.
        if (codePage >= 28592 && codePage <= 28600) name = iso[codePage - 28592];
        break;
    }
    return wxString(name);
}

long EncodingStringToCodePage(const wxString& name) {
    if (name.empty()) return 0;
    // Names the writers above never write but other programs do.
    static const struct {
        const char* name;
        long codePage;
    } aliases[] = {{"ISO-8859-1", 28591}, {"Latin1", 28591}, {"ISO_8859-1", 28591}, {"UTF8", 65001},
                   {"Windows-1252", 1252}, {"CP1252", 1252}, {"US-ASCII", 20127}, {"ASCII", 20127}};
    for (const auto& a : aliases)
        if (name.IsSameAs(a.name, false)) return a.codePage;
    static const long known[] = {708,   775,   850,   852,   855,   857,   862,   864,   866,   869,   874,
                                 932,   936,   949,   950,   1250,  1251,  1253,  1254,  1255,  1256,  1257,
                                 1258,  1361,  20866, 21866, 28592, 28593, 28594, 28595, 28596, 28597, 28598,
                                 28599, 28600, 28602, 28604, 28605, 38598, 51932, 51936, 51949, 51950, 54936,
                                 65001};
    // A new code page needs its own name in CodePageToEncodingString and an entry in this list.
    // Without the name it would compare as "ISO-8859-1", which the aliases have already answered.
    // 28601 shares "CP-874" with 874, so that name reads as 874.
    for (long codePage : known)
        if (name.IsSameAs(CodePageToEncodingString(codePage), false)) return codePage;
    return 0;
}

long GetLexerEncodingTypeFromSystemCodePage() {
    return CodePageToEncodingType(MBCS_GetSystemCodePage());
}

wxString GetXMLEncodingStringFromSystemCodePage() {
    return CodePageToEncodingString(MBCS_GetSystemCodePage());
}
