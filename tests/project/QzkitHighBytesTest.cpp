// Containers whose member names and contents hold bytes 0x80-0xFF that are
// not UTF-8: names and bytes come out unchanged.
#include <gtest/gtest.h>

#include "QzkitArchiveTestUtil.h"
#include "qzkit/QzkitArchiver.h"
#include "TestUtil.h"

using namespace zorptest;

namespace {

// Extract gets no target folder, so the named scope object, alive until the return, is what
// directs the members into this one. An empty result means success.
std::string ExtractInto(QzkitArchiver& a, const std::string& archive, const std::string& folder) {
    QzkitWorkingFolderScope scope(folder);
    return a.Extract(archive);
}

// The literal is split before the e because a hex escape takes in every hex digit that follows it.
const std::string kName = "Gr\xFC\xDF" "e \xE9t\xE9.frm";
const std::string kData = "{ (M\xFCller \xAB\xBB \xFF\xFE) SH } FSHOW\r\n";

}  // namespace

TEST(QzkitHighBytes, TarAndZipMembers) {
    TempDir dir;
    WriteFile(dir.Join("x.tar"), TarEnd(TarEntry(kName, '0', kData)));
    ASSERT_TRUE(WriteZip(dir.Join("x.zip"), {{kName, kData}}));
    for (const char* archive : {"x.tar", "x.zip"}) {
        const std::string out = dir.Join(std::string("out-") + archive);
        MakeDirs(out);
        QzkitArchiver a;
        EXPECT_EQ("", ExtractInto(a, dir.Join(archive), out)) << archive;
        // Comparing the whole set also catches extra or renamed members.
        EXPECT_EQ((std::set<std::string>{kName}), Tree(out)) << archive;
        EXPECT_EQ(kData, ReadFile(out + "/" + kName)) << archive;
    }
}
