/*
 * Formats messages whose placeholders carry argument numbers. Scan collects the numbered
 * placeholders, and psprintfArgs checks that their numbers form 1 to n. If they do, it joins
 * literal text and separately formatted arguments in format order; if not, the whole format goes
 * to zorpfmt::FormatString. The pieces are gathered as bytes and converted to wxString once at the
 * end.
 */
#include "ZORPPsprintf.h"

#include <algorithm>
#include <cstring>

namespace {

struct Placeholder {
    size_t start = 0;  // index of its "%"
    size_t end = 0;    // index just after it
    // As written in the format, so it counts from 1.
    long number = 0;
    std::string spec;  // "%" flags width precision size conversion
    char conversion = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Finds the complete numbered placeholders of the format, in format order.
std::vector<Placeholder> Scan(const char* format) {
    std::vector<Placeholder> found;
    size_t length = std::strlen(format);
    size_t pos = 0;
    while (pos < length) {
        const char* percent = std::strchr(format + pos, '%');
        if (!percent) break;
        size_t start = percent - format;
        size_t i = start + 1;
        size_t digitsStart = i;
        long number = 0;
        while (i < length && IsDigit(format[i])) {
            // Stops growing at six digits so that it cannot overflow, while the loop still passes
            // over the remaining digits.
            if (number < 100000) number = number * 10 + (format[i] - '0');
            ++i;
        }
        if (i == digitsStart) {
            pos = start + 1;
            continue;
        }
        if (i >= length || format[i] != '$') {
            pos = i;
            continue;
        }
        ++i;
        // The number and "$" are left out, so "%2$05d" is kept as "%05d" and can be formatted
        // alone with its one argument.
        std::string spec = "%";
        while (i < length && std::strchr("-+0 #", format[i])) spec += format[i++];
        while (i < length && IsDigit(format[i])) spec += format[i++];
        if (i < length && format[i] == '.') {
            spec += format[i++];
            while (i < length && IsDigit(format[i])) spec += format[i++];
        }
        for (const char* size : {"h", "l", "I64", "L"}) {
            size_t n = std::strlen(size);
            if (std::strncmp(format + i, size, n) == 0) {
                spec += size;
                i += n;
                break;
            }
        }
        // The length test is needed because strchr would also match the terminating zero.
        if (i >= length || !std::strchr("cCdiouxXeEfgGnpsS", format[i])) {
            pos = i;
            continue;
        }
        Placeholder p;
        p.start = start;
        p.conversion = format[i];
        spec += format[i++];
        p.end = i;
        p.number = number;
        p.spec = spec;
        found.push_back(p);
        pos = i;
    }
    return found;
}

// Literal text between placeholders: "%%" gives one "%", everything else as is.
void AppendLiteral(std::string& out, const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        out += text[i];
        // Skips the second sign of a pair, so "50%% off" gives "50% off".
        if (text[i] == '%' && i + 1 < length && text[i + 1] == '%') ++i;
    }
}

}  // namespace

void psprintfArgs(wxString& result, const char* format, const std::vector<zorpfmt::Arg>& args) {
    result.clear();
    if (!format) return;
    std::vector<Placeholder> placeholders = Scan(format);
    bool numbered = !placeholders.empty();
    if (numbered) {
        std::vector<long> numbers;
        for (const auto& p : placeholders) numbers.push_back(p.number);
        // Once sorted, the numbers must equal 1, 2, 3 and so on. "%2$s %1$s" passes; "%1$s %1$s"
        // fails at the second entry, where 1 is not 2, and "%1$s %3$s" fails because 2 is absent.
        std::sort(numbers.begin(), numbers.end());
        for (size_t k = 0; k < numbers.size(); ++k)
            if (numbers[k] != static_cast<long>(k + 1)) numbered = false;
    }
    if (!numbered) {
        result = zorpfmt::FormatString(format, args);
        return;
    }
    std::string out;
    size_t pos = 0;
    for (const auto& p : placeholders) {
        if (p.start > pos) AppendLiteral(out, format + pos, p.start - pos);
        // The check above guarantees a number of at least 1, so the subtraction cannot wrap.
        size_t index = static_cast<size_t>(p.number - 1);
        if (p.conversion == 'n') {
            if (index < args.size())
                if (int* target = args[index].AsIntPointer()) *target = static_cast<int>(out.size());
        } else if (index < args.size()) {
            // The list holds only this argument, so it is the first one that Format takes. A
            // number beyond the arguments adds nothing.
            out += zorpfmt::Format(p.spec.c_str(), {args[index]});
        }
        pos = p.end;
    }
    // Adds the text after the last placeholder.
    AppendLiteral(out, format + pos, std::strlen(format + pos));
    result = zorpfmt::FromUtf8Lenient(out);
}
