// Environment, data sources, connections and the catalogue.
#include "DBExtractImpl.h"

#include "DbxText.h"
#include "MBCSPath.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

using dbx::Fill;
using dbx::Tr;

namespace {

// Names sort case-insensitively, ties by byte value.
bool NameLess(const wxString& a, const wxString& b) {
    // The case-blind comparison decides first and Cmp only breaks its ties, so "ABC" comes before
    // "abc" because 'A' is 65 and 'a' is 97. Names that differ only in case keep a fixed order.
    const int c = a.CmpNoCase(b);
    return c != 0 ? c < 0 : a.Cmp(b) < 0;
}

// The installer's folder of File DSNs.
wxString FileDsnFolder(const DbxOdbcInstaller& installer) {
    char buffer[4096] = {0};
    installer.SQLGetPrivateProfileString("ODBC", "FileDSNPath", "", buffer, sizeof buffer, "ODBCINST.INI");
    if (buffer[0]) return wxString::FromUTF8(buffer);
    return "/etc/ODBCDataSources";  // unixODBC's default
}

}  // namespace

// Returns at once when the environment already exists, so callers may ask each time. It is also
// where m_odbc gets its value, so code that goes through m_odbc relies on an earlier call. After a
// failure m_env is null again, and the next call makes a new attempt.
bool DBExtractImpl::AllocEnvironment() {
    if (m_env != SQL_NULL_HENV) return true;
    const char* sentence = "Error allocating the ODBC environment";
    if (!m_odbc) m_odbc = &DbxOdbcLibrary::Get();
    const wxString problem = m_odbc->Problem();
    if (!problem.empty()) {
        Fail(Tr(sentence) + "\n" + problem, sentence + ("\n" + problem), "SQLAllocEnv", SQL_ERROR, ENV);
        return false;
    }
    const SQLRETURN rc = m_odbc->SQLAllocEnv(&m_env);
    if (DbxOk(rc)) return true;
    m_env = SQL_NULL_HENV;
    Fail(Tr(sentence), sentence, "SQLAllocEnv", rc, ENV);
    return false;
}

// Frees the handle itself, not just its cursor, and forgets it, so a second call does nothing. The
// null test also keeps m_odbc from being used before it is set.
void DBExtractImpl::DropStatement() {
    if (m_stmt != SQL_NULL_HSTMT) m_odbc->SQLFreeStmt(m_stmt, SQL_DROP);
    m_stmt = SQL_NULL_HSTMT;
}

// The methods share the one m_stmt, so a new statement ends the old one and the result still open
// on it. Without a connection no ODBC call is made, and SQL_INVALID_HANDLE takes the same failure
// path.
bool DBExtractImpl::AllocStatement(const wxString& message, const wxString& sentence) {
    DropStatement();
    const SQLRETURN rc = m_dbc == SQL_NULL_HDBC ? SQLRETURN(SQL_INVALID_HANDLE) : m_odbc->SQLAllocStmt(m_dbc, &m_stmt);
    if (DbxOk(rc)) return true;
    m_stmt = SQL_NULL_HSTMT;
    Fail(message, sentence, "SQLAllocStmt", rc, CONN);
    return false;
}

bool DBExtractImpl::GetDataSources(ArrayDataSources& out) {
    const char* sentence = "Error getting the ODBC Data Source Names";
    if (!AllocEnvironment()) return false;
    out.Clear();
    bool ok = true;
    for (int pass = 0; pass < 2 && ok; ++pass) {
        // The installer's mode picks the file from which the description below is read, so it must
        // match the list being walked: a system source and a user source may have the same name.
        m_odbc->installer.SQLSetConfigMode(pass == 0 ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
        SQLUSMALLINT direction = pass == 0 ? SQL_FETCH_FIRST_SYSTEM : SQL_FETCH_FIRST_USER;
        // The count bounds the loop. A return code that is neither success, end nor error leads to
        // a retry with the same direction, which could otherwise go on without end.
        for (int attempt = 0; attempt < 100000; ++attempt) {
            // Buffers far beyond the driver manager's limits: names come whole.
            SQLCHAR name[1024] = {0};
            SQLCHAR driver[1024] = {0};
            SQLSMALLINT nameLength = 0, driverLength = 0;
            const SQLRETURN rc = m_odbc->SQLDataSources(m_env, direction, name, sizeof name, &nameLength, driver,
                                                        sizeof driver, &driverLength);
            if (rc == SQL_NO_DATA) break;
            if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE) {
                Fail(Tr(sentence), sentence, "SQLDataSources", rc, ENV);
                ok = false;
                break;
            }
            if (!DbxOk(rc)) continue;
            direction = SQL_FETCH_NEXT;
            const char* dsn = reinterpret_cast<const char*>(name);
            char description[1024] = {0};
            if (m_odbc->installer.SQLGetPrivateProfileString(dsn, "Description", "", description, sizeof description,
                                                             "ODBC.INI") < 0)
                description[0] = '\0';
            out.Add(new DataSource(Decode(dsn), pass == 0 ? DSN_SYSTEM : DSN_USER,
                                   DriverDisplayName(Decode(reinterpret_cast<const char*>(driver))),
                                   Decode(description)));
        }
    }
    // The direction flags leave the installer in system or user mode, and a
    // later connect would then look its name up in that one file only.
    m_odbc->installer.SQLSetConfigMode(ODBC_BOTH_DSN);
    if (!ok) return false;

    wxDir dir;
    const wxString folder = FileDsnFolder(m_odbc->installer);
    if (!wxDirExists(folder) || !dir.Open(folder)) return true;
    std::vector<wxString> names;
    wxString entry;
    for (bool more = dir.GetFirst(&entry, "*.dsn", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&entry))
        names.push_back(entry);
    // The directory walk is over before the first file is opened. An entry that ReadFileDataSource
    // refuses, such as a file without the [ODBC] line, is left out and does not fail the listing.
    for (const wxString& n : names) {
        DataSource ds;
        const wxString path = folder.EndsWith("/") ? folder + n : folder + "/" + n;
        if (ReadFileDataSource(path, ds)) out.Add(ds);
    }
    return true;
}

// Collects into a local DataSource and assigns out only at the end, so a failure leaves out as it
// was. The message is translated, the details start with the untranslated sentence.
bool DBExtractImpl::ReadFileDataSource(wxString path, DataSource& out) {
    if (!wxFileName::Exists(path)) {
        m_errorMessage = Fill(Tr("'%s' not found"), path);
        m_errorDetails = Fill("'%s' not found", path);
        return false;
    }
    std::ifstream in(static_cast<const char*>(path.fn_str()), std::ios::binary);
    if (!in) {
        // errno is saved before the translation and string calls, which may overwrite it.
        const int error = errno;
        m_errorMessage = Fill(Tr("Can't open '%s'"), path);
        m_errorDetails = Fill("Can't open '%s'", path) + " - " + wxString::FromUTF8(std::strerror(error));
        return false;
    }
    DataSource ds;
    bool isDsn = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a Windows line end
        // The line must match exactly: "[odbc]" or a trailing blank does not count. The keys below
        // are taken from wherever they stand in the file, before this heading or after it.
        if (line == "[ODBC]") isDsn = true;
        // Cuts at the first '=' only, so a value may contain more of them: "Driver=a=b" gives the
        // key "driver" and the value "a=b".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const wxString key = Decode(line.data(), eq).Strip(wxString::both).Lower();
        const wxString value = Decode(line.data() + eq + 1, line.size() - eq - 1).Strip(wxString::both);
        if (key == "driver") ds.m_dbmsName = DriverDisplayName(value);
        else if (key == "description") ds.m_description = value;
        else if (key == "uid") ds.m_user = value;
    }
    if (!isDsn) {
        m_errorMessage = Fill(Tr("'%s' is not an ODBC File Data Source"), path);
        m_errorDetails = Fill("'%s' is not an ODBC File Data Source", path);
        return false;
    }
    ds.m_path = path;
    ds.m_type = DSN_FILE;
    MBCS_SplitPath(path, nullptr, &ds.m_name, nullptr, false);
    out = ds;
    return true;
}

// Leaves an earlier connection, takes a fresh connection handle, connects, then asks the driver
// for its abilities and stores them in ds. Failures before the connect clear ok instead of
// returning, so the old handle is still released and the first error keeps its message. A false
// result leaves the remembered name, user and password empty.
bool DBExtractImpl::Connect(DataSource& ds, const char* user, const char* password) {
    const wxString connectSentence = Fill("Error connecting to ODBC Data Source '%s'", ds.m_name);
    const wxString connectMessage = Fill(Tr("Error connecting to ODBC Data Source '%s'"), ds.m_name);
    bool ok = AllocEnvironment();
    if (ok && !m_connectedName.empty()) {
        // The statement goes first because SQLDisconnect frees the statements of its connection,
        // and m_stmt would then name a dead handle.
        DropStatement();
        const SQLRETURN rc = m_odbc->SQLDisconnect(m_dbc);
        if (!DbxOk(rc)) {
            Fail(Fill(Tr("Error disconnecting from ODBC Data Source '%s'"), m_connectedName),
                 Fill("Error disconnecting from ODBC Data Source '%s'", m_connectedName), "SQLDisconnect", rc, CONN);
            ok = false;
        }
        m_connectedName.clear();
    }
    if (m_env != SQL_NULL_HENV) {
        DropStatement();
        if (m_dbc != SQL_NULL_HDBC) m_odbc->SQLFreeConnect(m_dbc);
        m_dbc = SQL_NULL_HDBC;
        const SQLRETURN rc = m_odbc->SQLAllocConnect(m_env, &m_dbc);
        if (!DbxOk(rc)) {
            m_dbc = SQL_NULL_HDBC;
            if (ok) Fail(connectMessage, connectSentence, "SQLAllocConnect", rc, ENV);
            ok = false;
        }
    }
    if (ok) {
        // A dead server must answer within a bounded time.
        m_odbc->SQLSetConnectOption(m_dbc, SQL_LOGIN_TIMEOUT, SQLULEN(kLoginTimeoutSeconds));
        // For SQLConnect a null user or password is the same as an empty one. For a File DSN they
        // differ: null leaves UID or PWD out of the connect string, while an empty string still
        // writes the keyword.
        const std::string userBytes = user ? user : "";
        const std::string passwordBytes = password ? password : "";
        SQLRETURN rc;
        const char* function;
        wxString sentence = connectSentence;
        if (ds.m_type != DSN_FILE) {
            function = "SQLConnect";
            const std::string name = Encode(ds.m_name);
            rc = m_odbc->SQLConnect(m_dbc, (SQLCHAR*)name.c_str(), SQL_NTS, (SQLCHAR*)userBytes.c_str(), SQL_NTS,
                            (SQLCHAR*)passwordBytes.c_str(), SQL_NTS);
        } else {
            function = "SQLDriverConnect";
            // A ';' or brace in the path is braced, so it stays part of it.
            wxString connect = "FILEDSN=" + dbx::ConnectValue(ds.m_path);
            if (user) connect += ";UID=" + dbx::ConnectValue(Decode(user));
            if (password) connect += ";PWD=" + dbx::ConnectValue(Decode(password));
            const std::string bytes = Encode(connect);
            SQLCHAR outBuffer[1024] = {0};
            SQLSMALLINT outLength = 0;
            // With no window and no prompting, details missing from the connect string make the
            // call fail instead of opening a dialog. The completed string in outBuffer is not
            // read.
            rc = m_odbc->SQLDriverConnect(m_dbc, nullptr, (SQLCHAR*)bytes.c_str(), SQLSMALLINT(bytes.size()), outBuffer,
                                  sizeof outBuffer, &outLength, SQL_DRIVER_NOPROMPT);
            // The password never reaches the details.
            sentence += "\nConnect string is: " + dbx::MaskPassword(connect);
        }
        if (!DbxOk(rc)) {
            // The driver manager's own reason (a driver that cannot be loaded,
            // a refused login) follows the hint.
            wxString first;
            const wxString diagnostics = Diagnostics(CONN, &first);
            wxString message = connectMessage + "\n" + Tr("Check the User Name and Password");
            if (!first.empty()) message += "\n" + first;
            FailWith(message, sentence, function, rc, diagnostics);
            // A driver may quote what it was given: the password never shows.
            if (!passwordBytes.empty()) {
                // This must come after FailWith, when both texts have been set. An empty password
                // is left out, as there would be nothing to search for.
                const wxString secret = Decode(passwordBytes.data(), passwordBytes.size());
                m_errorMessage.Replace(secret, "****");
                m_errorDetails.Replace(secret, "****");
            }
            ok = false;
        } else {
            m_connectedName = ds.m_name;
            m_user = Decode(userBytes.data(), userBytes.size());
            m_password = Decode(passwordBytes.data(), passwordBytes.size());
        }
    }
    if (!ok) {
        m_connectedName.clear();
        m_user.clear();
        m_password.clear();
        return false;
    }

    char like[2] = {0};
    SQLSMALLINT length = 0;
    // Only an answered 'Y' turns the escape clause on; a failed query or any other letter counts
    // as no support. Two bytes hold the letter and its terminator.
    ds.m_likeEscape =
        DbxOk(m_odbc->SQLGetInfo(m_dbc, SQL_LIKE_ESCAPE_CLAUSE, like, sizeof like, &length)) && like[0] == 'Y';
    char quote[8] = {0};
    if (DbxOk(m_odbc->SQLGetInfo(m_dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)))
        ds.m_identifierQuote = Decode(quote);
    // Set back first, since ds may still carry the kind found by an earlier connection and an
    // unknown name changes nothing below.
    ds.m_dbms = DBMS_OTHER;
    char dbmsName[40] = {0};
    if (DbxOk(m_odbc->SQLGetInfo(m_dbc, SQL_DBMS_NAME, dbmsName, sizeof dbmsName, &length))) {
        ds.m_dbmsName = Decode(dbmsName);
        const wxString lower = ds.m_dbmsName.Lower();
        static const struct {
            const char* prefix;
            int kind;
        } kinds[] = {{"access", DBMS_ACCESS},        {"microsoft sql server", DBMS_SQLSERVER},
                     {"oracle", DBMS_ORACLE},        {"mysql", DBMS_MYSQL},
                     {"sybase", DBMS_SYBASE},        {"adaptive server anywhere", DBMS_SYBASE},
                     {"informix", DBMS_INFORMIX},    {"db2", DBMS_DB2},
                     {"postgresql", DBMS_POSTGRESQL}, {"dbase", DBMS_DBASE}};
        bool found = false;
        // The lower-cased name is matched by its beginning, so a suffix does no harm: "DB2/LINUX"
        // becomes "db2/linux" and fits "db2". No prefix in the table begins another one, so the
        // order of the entries does not matter.
        for (const auto& k : kinds) {
            if (lower.StartsWith(k.prefix)) {
                ds.m_dbms = k.kind;
                found = true;
                break;
            }
        }
        // A name that begins with plain "SQL Server" can mean two kinds, and the driver's file
        // name decides. This test is case-sensitive, unlike the one above. A failed query leaves
        // the file name empty, which gives DBMS_SYBASE.
        if (!found && lower.StartsWith("sql server")) {
            char driverName[40] = {0};
            if (!DbxOk(m_odbc->SQLGetInfo(m_dbc, SQL_DRIVER_NAME, driverName, sizeof driverName, &length)))
                driverName[0] = 0;
            const wxString file = Decode(driverName);
            ds.m_dbms = file.StartsWith("oplodbc") || file.StartsWith("OLOD") ? DBMS_SQLSERVER : DBMS_SYBASE;
        }
    }
    return true;
}

// Reads the catalogue result row by row and keeps four table types. An error midway returns false
// and leaves the rows read so far in out, unsorted.
bool DBExtractImpl::GetTables(DataSource& ds, ArrayTables& out) {
    const wxString sentence = Fill("Error getting the table names for Data Source '%s'", ds.m_name);
    const wxString message = Fill(Tr("Error getting the table names for Data Source '%s'"), ds.m_name);
    out.Clear();
    if (!AllocStatement(message, sentence)) return false;
    // All types, filtered here: drivers disagree on the quoted type list
    // (SQLite lists no views under it).
    SQLRETURN rc = m_odbc->SQLTables(m_stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
    if (!DbxOk(rc)) {
        Fail(message, sentence, "SQLTables", rc, STMT);
        return false;
    }
    for (;;) {
        rc = m_odbc->SQLFetch(m_stmt);
        if (rc == SQL_NO_DATA) break;
        if (!DbxOk(rc)) {
            Fail(message, sentence, "SQLFetch", rc, STMT);
            return false;
        }
        wxString fields[5];
        // SQLTables delivers catalogue, schema, name, type and remarks in this order. They are
        // read from left to right because many drivers allow SQLGetData no other order. NULL
        // becomes an empty string.
        for (int i = 0; i < 5; ++i) {
            char buffer[1024] = {0};
            SQLLEN indicator = 0;
            rc = m_odbc->SQLGetData(m_stmt, SQLUSMALLINT(i + 1), SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            if (!DbxOk(rc)) {
                Fail(message, sentence, "SQLGetData", rc, STMT);
                return false;
            }
            if (indicator != SQL_NULL_DATA) fields[i] = Decode(buffer);
        }
        const wxString type = fields[3].Upper();
        // The whole type must match, so "SYSTEM TABLE" is skipped. The upper-case copy serves only
        // this test; the Table gets the driver's spelling.
        if (type != "TABLE" && type != "VIEW" && type != "ALIAS" && type != "SYNONYM") continue;
        out.Add(new Table(fields[0], fields[2], fields[1], fields[3], fields[4]));
    }
    out.SortBy([](const Table& a, const Table& b) { return NameLess(a.m_name, b.m_name); });
    return true;
}

// Describes the columns from the result of a SELECT on the table, not from a catalogue call, so
// names and types are those the driver reports for a query.
bool DBExtractImpl::GetColumns(DataSource& ds, Table& table, ArrayColumns& out) {
    const wxString sentence = Fill("Error getting the columns for table '%s'", table.m_name);
    const wxString message = Fill(Tr("Error getting the columns for table '%s'"), table.m_name);
    out.Clear();
    if (!AllocStatement(message, sentence)) return false;
    const wxString name = QualifiedTableName(ds, table);
    if (name.empty()) return false;
    // Only the result's description is read: no row needs to be produced.
    if (!ExecuteLimited("SELECT * FROM " + name, 1)) return false;
    SQLSMALLINT count = 0;
    SQLRETURN rc = m_odbc->SQLNumResultCols(m_stmt, &count);
    if (!DbxOk(rc)) {
        Fail(message, sentence, "SQLNumResultCols", rc, STMT);
        return false;
    }
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        Column c;
        char text[1024];
        SQLSMALLINT length = 0;
        SQLLEN number = 0;
        // Fetches one attribute of column i: names arrive in text, the others in number. Both are
        // cleared each time, so nothing of the previous attribute passes for the answer, and each
        // result must be copied out before the next call.
        auto attribute = [&](SQLUSMALLINT descriptor) {
            text[0] = 0;
            number = 0;
            rc = m_odbc->SQLColAttributes(m_stmt, i, descriptor, text, sizeof text, &length, &number);
            if (!DbxOk(rc)) Fail(message, sentence, "SQLColAttributes", rc, STMT);
            return DbxOk(rc);
        };
        if (!attribute(SQL_COLUMN_NAME)) return false;
        c.m_name = Decode(text);
        if (!attribute(SQL_COLUMN_TYPE)) return false;
        c.m_sqlType = int16_t(number);
        if (!attribute(SQL_COLUMN_TYPE_NAME)) return false;
        c.m_typeName = Decode(text);
        if (!attribute(SQL_COLUMN_PRECISION)) return false;
        c.m_precision = int32_t(number);
        if (!attribute(SQL_COLUMN_LENGTH)) return false;
        c.m_length = int32_t(number);
        if (!attribute(SQL_COLUMN_SCALE)) return false;
        c.m_scale = int16_t(number);
        if (!attribute(SQL_COLUMN_UNSIGNED)) return false;
        c.m_unsigned = number != 0;
        if (!attribute(SQL_COLUMN_NULLABLE)) return false;
        c.m_nullable = int16_t(number);
        if (!attribute(SQL_COLUMN_MONEY)) return false;
        c.m_money = number != 0;
        c.m_digitsAfterDecimal = c.m_showDate = c.m_showTime = -1;
        out.Add(c);
    }
    // Sorting gives up the table's own order: an index into out is not the column's position in
    // the SELECT.
    out.SortBy([](const Column& a, const Column& b) { return NameLess(a.m_name, b.m_name); });
    return true;
}
