// The extract object's life, its failure texts, and the name helpers.
#include "DBExtractImpl.h"

#include "DbxText.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>

#include <cstring>

const char* const DBExtractVersion = "7.0";

namespace {
// Set by DBExtractFactory::Create and cleared by the destructor, so a Create after the object was
// deleted builds a new one instead of returning a dead pointer.
DBExtractImpl* g_instance = nullptr;  // the one object of the process

// ASCII letters and '_' may stand anywhere, digits and '$' only after the first character: T1$ is
// plain, while 1T, $A, an empty name and a name with an accented letter are not. QuoteName can
// pass a plain name on without quotes, so widening this set changes the SQL that is sent.
bool IsPlainName(const wxString& name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.length(); ++i) {
        const wxUniChar c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = (c >= '0' && c <= '9') || c == '$';
        if (!(letter || (i > 0 && digit))) return false;
    }
    return true;
}
}  // namespace

DBExtract* DBExtractFactory::Create() {
    if (!g_instance) g_instance = new DBExtractImpl;
    return g_instance;
}

DBExtractImpl::DBExtractImpl() = default;

// Keeps only the address, so odbc must outlive this object, whose destructor still calls through
// it.
DBExtractImpl::DBExtractImpl(const DbxOdbcLibrary& odbc) : m_odbc(&odbc) {}

// ODBC wants the handles released in the reverse order of their allocation: statement, connection,
// environment. Each call sits behind a handle check, so an object that never allocated one gets by
// with m_odbc still null.
DBExtractImpl::~DBExtractImpl() {
    if (m_stmt != SQL_NULL_HSTMT) m_odbc->SQLFreeStmt(m_stmt, SQL_DROP);
    if (m_dbc != SQL_NULL_HDBC) {
        // A non-empty name is taken as the sign of an open connection; a handle that was allocated
        // but never connected is only freed.
        if (!m_connectedName.empty()) m_odbc->SQLDisconnect(m_dbc);
        m_odbc->SQLFreeConnect(m_dbc);
    }
    if (m_env != SQL_NULL_HENV) m_odbc->SQLFreeEnv(m_env);
    // An object built directly through a constructor is not the registered one and must leave the
    // pointer alone.
    if (g_instance == this) g_instance = nullptr;
}

wxString DBExtractImpl::Decode(const char* bytes, size_t length) const {
    return DbxDecodeText(bytes, length, m_sourceCodePage);
}

wxString DBExtractImpl::Decode(const char* zeroTerminated) const {
    return Decode(zeroTerminated, std::strlen(zeroTerminated));
}

std::string DBExtractImpl::Encode(const wxString& text) const { return DbxSourceBytes(text, m_sourceCodePage); }

// The diagnostics are read during this call, so no other ODBC call on the same handles may come
// between the failure and Fail, or the records are gone. A caller that has to clean up first reads
// them with Diagnostics and passes them to FailWith.
void DBExtractImpl::Fail(const wxString& message, const wxString& sentence, const char* function, SQLRETURN rc,
                         Scope scope) {
    FailWith(message, sentence, function, rc, Diagnostics(scope));
}

void DBExtractImpl::FailWith(const wxString& message, const wxString& sentence, const char* function, SQLRETURN rc,
                             const wxString& diagnostics) {
    m_errorMessage = message;
    wxString details = sentence + "\n";
    details += wxString("  In function ") + function + "\n";
    details += "  Return code:   ";
    // Any other code leaves the label without a value, as happens with the SQL_SUCCESS that
    // FailFile passes for a failure outside ODBC.
    if (rc == SQL_ERROR) details += "SQL_ERROR";
    if (rc == SQL_INVALID_HANDLE) details += "SQL_INVALID_HANDLE";
    details += "\n";
    details += diagnostics;
    m_errorDetails = details;
}

// The reason gets its own line only when it adds something: an empty one, or one equal to the
// message, leaves the message alone.
void DBExtractImpl::FailFile(const wxString& message, const wxString& reason) {
    Fail(message, reason.empty() || reason == message ? message : message + "\n" + reason,
         "DBExtractImpl::CreateDataFile", SQL_SUCCESS, ENV);
}

// SQLError takes away each record it returns, so a second call finds only what is left. Without an
// environment the result is empty and m_odbc is not touched; first is written only when there is a
// record.
wxString DBExtractImpl::Diagnostics(Scope scope, wxString* first) {
    wxString out;
    if (m_env == SQL_NULL_HENV) return out;
    // SQLError reports on the narrowest handle it is given, so passing null for the narrower ones
    // is what selects the scope. With STMT but no statement allocated, the connection's records
    // are read instead.
    SQLHDBC dbc = scope >= CONN ? m_dbc : SQL_NULL_HDBC;
    SQLHSTMT stmt = scope >= STMT ? m_stmt : SQL_NULL_HSTMT;
    // A driver that keeps answering the same record must not hang us.
    for (int record = 0; record < 64; ++record) {
        SQLCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLCHAR text[513] = {0};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = m_odbc->SQLError(m_env, dbc, stmt, state, &native, text, sizeof text, &length);
        // A message longer than the 512 bytes that fit beside the NUL comes back cut, with
        // SQL_SUCCESS_WITH_INFO, and still counts as a record. SQL_NO_DATA ends the list.
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
        if (first && record == 0)
            *first = "SQLSTATE " + wxString::FromAscii(reinterpret_cast<const char*>(state)) + ": " +
                     Decode(reinterpret_cast<const char*>(text));
        out += Decode(reinterpret_cast<const char*>(text)) + "\n";
        out += "  SQLSTATE:      " + wxString::FromAscii(reinterpret_cast<const char*>(state)) + "\n";
        if (native != 0) out += wxString::Format("  Native Error:  %ld\n", long(native));
    }
    return out;
}

// Reads from the narrowest handle held and takes that record away, so a later Diagnostics starts
// at the next one. It needs an allocated environment, and on false the three outputs keep their
// old values.
bool DBExtractImpl::FirstDiagnostic(wxString& text, wxString& state, long& native) {
    SQLCHAR stateBuffer[6] = {0};
    SQLINTEGER nativeCode = 0;
    SQLCHAR textBuffer[513] = {0};
    SQLSMALLINT length = 0;
    const SQLRETURN rc =
        m_odbc->SQLError(m_env, m_dbc, m_stmt, stateBuffer, &nativeCode, textBuffer, sizeof textBuffer, &length);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) return false;
    text = Decode(reinterpret_cast<const char*>(textBuffer));
    state = wxString::FromAscii(reinterpret_cast<const char*>(stateBuffer));
    native = nativeCode;
    return true;
}

wxString DBExtractImpl::DataSourceTypeString(int type) {
    switch (type) {
    case DSN_SYSTEM: return _("System");
    case DSN_USER: return _("User");
    case DSN_FILE: return _("File");
    default: return wxString();
    }
}

// Cuts at " odbc driver" or, failing that, at " driver", in any letter case: "Microsoft Access
// Driver (*.mdb)" loses its first ten characters, then everything from " Driver" on, and ends as
// "Access". The longer phrase is tried first so that no " ODBC" stays behind.
wxString DBExtractImpl::DriverDisplayName(wxString driver) {
    if (driver.StartsWith("Microsoft ")) driver = driver.Mid(10);
    const wxString lower = driver.Lower();
    int cut = lower.Find(" odbc driver");
    if (cut == wxNOT_FOUND) cut = lower.Find(" driver");
    if (cut != wxNOT_FOUND) driver = driver.Left(size_t(cut));
    return driver.Strip(wxString::both);
}

// An empty result means failure with the error texts set, and the callers test for it. PostgreSQL
// folds bare names to lower case, so there even a plain name is quoted to keep its spelling.
wxString DBExtractImpl::QuoteName(DataSource& ds, const wxString& identifier) {
    // Plain names keep the long-standing form: bare, except on PostgreSQL.
    if (IsPlainName(identifier) && ds.m_dbms != DBMS_POSTGRESQL) return identifier;
    wxString quote = ds.m_dbms == DBMS_MYSQL ? wxString("`") : wxString("\"");
    if (ds.m_dbms == DBMS_OTHER) {
        // ODBC drivers report a blank as their quote character when they have no quoting, so
        // blanks count as none.
        quote = ds.m_identifierQuote.Strip(wxString::both);
        if (quote.empty()) {
            m_errorMessage = dbx::Fill(dbx::Tr("The name '%s' cannot be quoted for this data source"), identifier);
            m_errorDetails = m_errorMessage;
            return wxString();
        }
    }
    wxString inner = identifier;
    // Doubling keeps a quote inside the name from ending it: a"b becomes "a""b".
    inner.Replace(quote, quote + quote);
    return quote + inner + quote;
}

// If either part cannot be quoted the whole result is empty, never half a name; QuoteName has set
// the message by then.
wxString DBExtractImpl::QualifiedTableName(DataSource& ds, Table& table) {
    wxString name;
    if (!table.m_owner.empty()) {
        const wxString owner = QuoteName(ds, table.m_owner);
        if (owner.empty()) return wxString();
        name = owner + ".";
    }
    const wxString quoted = QuoteName(ds, table.m_name);
    return quoted.empty() ? wxString() : name + quoted;
}

wxString DBExtractImpl::QuotedColumnName(DataSource& ds, Table&, Column& column) {
    return QuoteName(ds, column.m_name);
}

// By default MySQL reads a backslash in a string literal as an escape, so there C:\x is written
// 'C:\\x'. Everywhere a single quote is doubled, which keeps it from ending the literal.
wxString DBExtractImpl::QuoteSQLString(DataSource& ds, const wxString& text) {
    wxString inner = text;
    if (ds.m_dbms == DBMS_MYSQL) inner.Replace("\\", "\\\\");
    inner.Replace("'", "''");
    return "'" + inner + "'";
}

namespace dbx {

// The sentence is the catalog key and must be UTF-8; without a translation it comes back
// unchanged.
wxString Tr(const char* sentence) { return wxGetTranslation(wxString::FromUTF8(sentence)); }

wxString Fill(const wxString& format, const wxString& arg) {
    wxString out;
    psprintf(out, format, arg);
    return out;
}

// Walks the pairs from left to right and copies all but the PWD values: DSN=a;PWD={x;y}}z};UID=b
// gives DSN=a;PWD=****;UID=b. Keys are compared trimmed and in any letter case.
wxString MaskPassword(const wxString& connectString) {
    wxString out;
    size_t i = 0;
    const size_t n = connectString.length();
    while (i < n) {
        size_t eq = connectString.find('=', i);
        if (eq == wxString::npos) {
            out += connectString.Mid(i);
            break;
        }
        const wxString key = connectString.Mid(i, eq - i);
        // The value runs to the next ';', or is a braced text with "}}" inside.
        size_t end = eq + 1;
        if (end < n && connectString[end] == '{') {
            // A ';' within braces belongs to the value. Stopping at it would take the rest of the
            // password for the next key and show it.
            ++end;
            while (end < n) {
                if (connectString[end] == '}') {
                    if (end + 1 < n && connectString[end + 1] == '}') {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        }
        // Whatever follows a closing brace still counts as value up to the next ';'. An unclosed
        // brace runs to the end of the string, so all of it is masked.
        end = connectString.find(';', end);
        if (end == wxString::npos) end = n;
        const bool secret = key.Strip(wxString::both).CmpNoCase("PWD") == 0;
        out += key + "=" + (secret ? wxString("****") : connectString.Mid(eq + 1, end - eq - 1));
        if (end < n) out += ";";
        i = end + 1;
    }
    return out;
}

// Only the closing brace is doubled, which is the form MaskPassword steps over: a;b}c becomes
// {a;b}}c}.
wxString ConnectValue(const wxString& value) {
    if (value.find_first_of(";{}") == wxString::npos) return value;
    wxString inner = value;
    inner.Replace("}", "}}");
    return "{" + inner + "}";
}

}  // namespace dbx
