// Constants shared by every component: unit factors, line-end, path and XML
// strings, the character sets of the name filters, the configuration key names,
// the XML header formats and the placeholder words of the start-up file.
// Each source file that includes this header holds its own copy, built in the
// order below before any code of the file runs.
#pragma once

#include <wx/string.h>

// Unit factors: only the first is a literal; the others carry the rounding of
// their computation (MMPerInch is 25.400000025908..., not 25.4).
static const double InchesPerMM = 0.0393700787;
static const double MMPerInch = 1 / InchesPerMM;
static const double TwipsPerMM = InchesPerMM * 1440;
static const double MMPerTwip = 1 / (InchesPerMM * 1440);
static const double PointsPerMM = InchesPerMM * 72;
static const double MMPerPoint = 1 / (InchesPerMM * 72);

// General strings.
static const wxString ToolkitVersionString = "wxWindows 2.4.2";
static const wxString LineFeed = "\n";
static const wxString LineFeedDecEntity = "&#10;";
static const wxString LineFeedHexEntity = "&#x0A;";
static const wxString LineFeedMarker = "<LF>";
static const wxString CarriageReturn = "\r";
static const wxString CarriageReturnDecEntity = "&#13;";
static const wxString CarriageReturnHexEntity = "&#x0D;";
static const wxString CarriageReturnMarker = "<CR>";
static const wxString CRLF = CarriageReturn + LineFeed;
static const wxString CRLFMarker = CarriageReturnMarker + LineFeedMarker;
static const wxString Backslash = "\\";
static const wxString TempDirName = "temp";
static const wxString AllFilesPattern = "*.*";
static const wxString InvalidFileNameChars = "\\/:*?\"< >|'`~!$^&,;\t\r\n";
static const wxString ExtraInvalidFileNameChars = "[]{}()%#=+@";
static const wxString SquareBrackets = "[]";
static const wxString DosLineEnd = CarriageReturn + LineFeed;
static const wxString UnixLineEnd = LineFeed;
static const wxString DosLineEndMarker = CRLFMarker;
static const wxString CRLFDecEntities = CarriageReturnDecEntity + LineFeedDecEntity;
static const wxString CRLFHexEntities = CarriageReturnHexEntity + LineFeedHexEntity;
static const wxString LineEndChars = LineFeed + CarriageReturn;
static const wxString NativeLineEnd = DosLineEnd;
static const wxString NativeLineFeed = UnixLineEnd;
static const wxString DriveSeparator = ":";
static const wxString PathListSeparator = ":";
// Paths are POSIX here: code that builds a path writes "/" (readers of stored
// data still accept Backslash).
static const wxString PathSeparator = "/";
static const wxString NativePathSeparator = "/";
static const wxString Slash = "/";
static const wxString NativeAllFilesPattern = AllFilesPattern;
static const wxString InvalidXmlTagChars = "\\/:*?\"<>| ()[]{}'`~!@#$%^&+=,;\t\r\n";
static const wxString XmlSpecialChars = "&<>'\"\r\n";
static const wxString XmlQuotEntity = "&quot;";
static const wxString XmlAposEntity = "&apos;";
static const wxString XmlAmpEntity = "&amp;";
static const wxString XmlGtEntity = "&gt;";
static const wxString XmlLtEntity = "&lt;";
static const wxString XmlLineFeedEntity = LineFeedHexEntity;
static const wxString XmlLineEnd = DosLineEnd;
static const wxString XmlLineEndMarker = DosLineEndMarker;
static const wxString XmlQuoteEntity = XmlQuotEntity;

// Configuration keys and formats.
static const wxString ConfigKeyNMTInstallPath = "NMT_Install_Path";
static const wxString ConfigKeyVsDir = "vsdir";
static const wxString ConfigKeyQmfDir = "qmfdir";
static const wxString ConfigKeyVizoDir = "qmfcdir";
static const wxString ConfigKeyGsDir = "gsdir";
static const wxString ConfigKeyZoom = "zoom";
static const wxString ConfigKeySash = "sash";
static const wxString ConfigKeyMedia = "media";
static const wxString ConfigKeyMediaWidth = "media_width";
static const wxString ConfigKeyMediaHeight = "media_height";
static const wxString ConfigKeyLastDir = "lastdir";
static const wxString ConfigKeyLastProjectDir = "last_project_dir";
static const wxString ConfigKeyRelVer = "relver";
static const wxString ConfigKeyMaxPages = "maxpages";
static const wxString ConfigKeyMaxSizeMegs = "maxsize_megs";
static const wxString ConfigKeyMaxParseLines = "maxparse_lines";
static const wxString ConfigKeyPdfHelp = "pdfhelp";
static const wxString ConfigKeyFilterIndex = "filterindex";
static const wxString ConfigKeyLastFileNumber = "lastfile_number";
static const wxString ConfigKeyLastFileNames = "lastfile_names";
static const wxString ConfigKeyLastResType = "lastrestype";
static const wxString ConfigKeyLastResDir = "lastresdir";
static const wxString ConfigKeyCurrentView = "current_view";
static const wxString ConfigKeyAllowAccForm = "allow_acc_form";
static const wxString ConfigKeyAccThresholdMegs = "acc_threshold_megs";
static const wxString ConfigKeyShowLanguages = "show_languages";
static const wxString ConfigKeyShowKWBPanel = "show_kwb_panel";
static const wxString ConfigKeyOldReconcile = "old_reconcile";
static const wxString ConfigKeyDeployCommand = "deploy_command";
static const wxString ConfigKeyMediaMinWidth = "media_min_width";
static const wxString ConfigKeyMediaMaxWidth = "media_max_width";
static const wxString ConfigKeyMediaMinHeight = "media_min_height";
static const wxString ConfigKeyMediaMaxHeight = "media_max_height";
static const wxString ConfigKeyXmlEncodingType = "xml_encoding_type";
static const wxString ConfigKeyEnableResourceAcceleration = "enable_resource_acceleration";
static const wxString ConfigKeyEnEditingUseSystemFont = "en_editing_use_system_font";
static const wxString ConfigKeyLanguage = "language";
static const wxString XmlHeaderFormat = "<?xml version='%s' encoding='%s'?>";
static const wxString XmlHeaderPattern = "<?xml version=*?>";
static const wxString XmlHeaderEncodingPattern = "<?xml version=* encoding=*?>";
static const wxString TESKEncodingTagFormat = "<TESK: encoding='%s'>";
static const wxString TESKEncodingTagPattern = "<TESK: encoding='*'";
// Programs lie in the interpreter root folder itself while this is empty.
static const wxString ZORPProgramSubDir = "";
static const wxString StartupDrivePlaceholder = "tesk_drive";
static const wxString StartupDirNamePlaceholder = "tesk_dir_name";
