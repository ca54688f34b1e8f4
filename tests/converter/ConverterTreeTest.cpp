// A PDF inserted into the project tree goes through the real hosted
// converter and is added as its PostScript.
#include "ConverterFixture.h"
#include "project/ConvertResourceQueryDialog.h"
#include "project/ProjectConversion.h"
#include "ProjectTreeFixture.h"
#include "ResourceConverter.h"

#include <wx/radiobox.h>

namespace {

// The home is constructed after the base fixture's members but before SetUp and the test body, so
// it is in place by the time a converter is created.
class ConverterTreeTest : public ProjectTreeTest {
protected:
    zorptest::IsolatedHome home;
};

TEST_F(ConverterTreeTest, InsertedPdfIsAddedAsItsPostScript) {
    // The converter keeps converter.log in the working directory, so this comes before Create and
    // lets the last check find the log in dir.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString(dir.Path())));
    std::unique_ptr<ZORPResourceConverter> converter(ZORPResourceConverterFactory().Create(true, wxString()));
    ASSERT_TRUE(converter && converter->CanConvert());
    ProjectConversion conversion;
    conversion.canConvert = [&] { return converter->CanConvert(); };
    conversion.convert = [&](const wxString& source, const wxString& destination) {
        return converter->Convert(source, destination);
    };
    SetProjectConversion(conversion);
    Build();
    zorptest::TempDir temp;
    ZORPIDE().tempFolder = wxString(temp.Path());
    const std::string pdf = dir.Join("letter.pdf");
    ASSERT_TRUE(convtest::MakeTwoPagePdf(pdf));
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    // Answers are used in the order the dialogs open: first the file choice, then the question of
    // what to add.
    answers.Expect([&](wxDialog* dialog) {
        static_cast<wxFileDialog*>(dialog)->SetPath(wxString(pdf));
        return wxID_OK;
    });
    answers.Expect([](wxDialog* dialog) {
        static_cast<ConvertResourceQueryDialog*>(dialog)->GetOptions()->SetSelection(1);  // converted only
        return wxID_OK;
    });
    tree->HandleInsert(tree->GetScopeFolder(0));
    // The order lists a single element, which shows that the PDF itself was left out.
    EXPECT_EQ(Order(), "letter.ps");
    EXPECT_TRUE(Item("letter.ps").IsOk());
    const wxString path = project->ItemElement(0).GetPath();
    EXPECT_EQ(zorptest::ReadFile(path.ToStdString()).compare(0, 10, "%!PS-Adobe"), 0) << path;
    EXPECT_NE(zorptest::ReadFile(dir.Join("converter.log")).find("> Conversion succeeded."), std::string::npos);
    // The two lambdas hold the local converter by reference, so the shared hooks are emptied
    // before it is destroyed.
    SetProjectConversion(ProjectConversion());
    converter.reset();
}

}  // namespace
