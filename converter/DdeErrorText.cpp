/*
 * Turns a numeric DDE error code into a symbolic name or a translated sentence by searching one
 * constant table from top to bottom. A code without an entry falls through to a fixed name or a
 * formatted message, so the caller needs no check of its own.
 */
#include "DdeErrorText.h"

#include <wx/translation.h>

namespace {

// One row: code is compared for equality, name goes out as it stands, and text is the English
// message that also serves as the key for the translation lookup.
struct DdeError {
    unsigned code;
    const char* name;
    const char* text;
};

// Codes must be unique, since the first match wins; their order does not matter to the search.
// They run from 0x4000 to 0x4011 without a gap, with 0 for success in front.
const DdeError kErrors[] = {
    {0x0000, "DMLERR_NO_ERROR", "No DDE error."},
    {0x4000, "DMLERR_ADVACKTIMEOUT", "A request for a synchronous advise transaction has timed out."},
    {0x4001, "DMLERR_BUSY", "The response to the transaction caused the DDE_FBUSY bit to be set."},
    {0x4002, "DMLERR_DATAACKTIMEOUT", "A request for a synchronous data transaction has timed out."},
    {0x4003, "DMLERR_DLL_NOT_INITIALIZED",
     "A DDEML function was called without first calling the DdeInitialize function,\nor an invalid instance "
     "identifier was passed to the DDEML function."},
    {0x4004, "DMLERR_DLL_USAGE",
     "An application initialized as APPCLASS_MONITOR has attempted\nto perform a DDE transaction, or an application "
     "initialized as\nAPPCMD_CLIENTONLY has attempted to perform server transactions."},
    {0x4005, "DMLERR_EXECACKTIMEOUT", "A request for a synchronous execute transaction has timed out."},
    {0x4006, "DMLERR_INVALIDPARAMETER", "A parameter failed to be validated by the DDEML."},
    {0x4007, "DMLERR_LOW_MEMORY",
     "A DDEML application has created a prolonged race condition\nthat is causing large amounts of memory to be "
     "consumed."},
    {0x4008, "DMLERR_MEMORY_ERROR", "A memory allocation has failed."},
    {0x4009, "DMLERR_NOTPROCESSED", "A transaction has failed."},
    {0x400A, "DMLERR_NO_CONV_ESTABLISHED", "A client's attempt to establish a conversation has failed."},
    {0x400B, "DMLERR_POKEACKTIMEOUT", "A request for a synchronous poke transaction has timed out."},
    {0x400C, "DMLERR_POSTMSG_FAILED", "An internal call to the PostMessage function has failed."},
    {0x400D, "DMLERR_REENTRANCY", "A reentrancy problem has occurred."},
    {0x400E, "DMLERR_SERVER_DIED",
     "A server-side transaction was attempted on a conversation that\nwas terminated by the client, or the server "
     "terminated before\ncompleting a transaction."},
    {0x400F, "DMLERR_SYS_ERROR", "An internal error has occurred in the DDEML."},
    {0x4010, "DMLERR_UNADVACKTIMEOUT", "A request to end an advise transaction has timed out."},
    {0x4011, "DMLERR_UNFOUND_QUEUE_ID",
     "An invalid transaction identifier was passed to a DDEML function.\nOnce the application has returned from an "
     "XTYP_XACT_COMPLETE callback,\nthe transaction identifier for that callback is no longer valid."},
};

}  // namespace

wxString DdeErrorText(unsigned code, bool nameOnly) {
    // 0x4001 gives "DMLERR_BUSY" with nameOnly set; otherwise its text goes through
    // wxGetTranslation, which hands back the English when no translation is loaded.
    for (const DdeError& error : kErrors)
        if (error.code == code) return nameOnly ? wxString(error.name) : wxGetTranslation(error.text);
    if (nameOnly) return "DMLERR_UNKNOWN_ERROR";
    // The code appears in hexadecimal as in the table: 0x5000 reads "(0x5000)".
    return wxString::Format(_("Unknown DDE error code (0x%x)."), code);
}
