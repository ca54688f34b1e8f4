// Regional settings items by their Windows numbers, and where their texts come
// from. DbxFormat asks one process-wide LocaleItemProvider; production reads
// the user's locale (newlocale("") with nl_langinfo_l, never the process
// locale), tests install one of their own.
#pragma once

#include <wx/string.h>

// Item numbers as the Windows locale service numbers them.
enum : unsigned long {
    LOCALE_SDECIMAL = 0x0E,
    LOCALE_STHOUSAND = 0x0F,
    LOCALE_SGROUPING = 0x10,
    LOCALE_IDIGITS = 0x11,
    LOCALE_ILZERO = 0x12,
    LOCALE_SCURRENCY = 0x14,
    LOCALE_SMONDECIMALSEP = 0x16,
    LOCALE_SMONTHOUSANDSEP = 0x17,
    LOCALE_SMONGROUPING = 0x18,
    LOCALE_ICURRDIGITS = 0x19,
    LOCALE_INEGCURR = 0x1C,
    LOCALE_SDATE = 0x1D,
    LOCALE_STIME = 0x1E,
    LOCALE_IDATE = 0x21,
    LOCALE_ITIME = 0x23,
    LOCALE_ICENTURY = 0x24,
    LOCALE_IDAYLZERO = 0x26,
    LOCALE_IMONLZERO = 0x27,
    LOCALE_S1159 = 0x28,
    LOCALE_S2359 = 0x29,
    LOCALE_SNEGATIVESIGN = 0x51,
    LOCALE_IPOSSYMPRECEDES = 0x54,
    LOCALE_IPOSSEPBYSPACE = 0x55,
    LOCALE_INEGSYMPRECEDES = 0x56,
    LOCALE_INEGSEPBYSPACE = 0x57,
    LOCALE_STIMEFORMAT = 0x1003,
    LOCALE_INEGNUMBER = 0x1010,
};

class LocaleItemProvider {
public:
    virtual ~LocaleItemProvider() = default;
    // The item's text; false when the item cannot be read.
    virtual bool GetItem(unsigned long item, wxString& text) = 0;

    // The provider DbxFormat reads: the installed one, or the user's locale.
    static LocaleItemProvider& Current();
    // Installs a provider (not owned); nullptr goes back to the user's locale.
    static void Install(LocaleItemProvider* provider);
};

// The user's locale, read through a locale object of its own.
class PosixLocaleItemProvider : public LocaleItemProvider {
public:
    PosixLocaleItemProvider();
    ~PosixLocaleItemProvider() override;
    PosixLocaleItemProvider(const PosixLocaleItemProvider&) = delete;
    PosixLocaleItemProvider& operator=(const PosixLocaleItemProvider&) = delete;
    bool GetItem(unsigned long item, wxString& text) override;

private:
    void* m_locale;  // locale_t
};
