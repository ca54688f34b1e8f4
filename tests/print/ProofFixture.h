// A scratch resource library and interpreter folder, the proof print object
// over them, and helpers to compare proof jobs with their dated line masked.
#pragma once

#include "MemorySpooler.h"
#include "PrintUtil.h"
#include "ProofSpooler.h"
#include "TestUtil.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace prooftest {

// The job text every test prints.
inline const std::string kJob = "%!\n%%Title: t\n% c\n\t \n%%Pages: 1\ncode\n";

// SetUp writes the scratch files, points a configuration at them, installs the in-memory spooler
// and then creates the print object. Tests read what was printed through spooler, a borrowed
// pointer: ownership went to SetProofSpooler, so it must not be used once another spooler is set.
class ProofFixture : public ::testing::Test {
protected:
    void SetUp() override {
        lib = root.Join("lib");
        vs = root.Join("vs");
        zorptest::MakeDirs(lib + "/src");
        zorptest::MakeDirs(vs);
        zorptest::WriteFile(lib + "/src/zedoda.run", "(%os%" + lib + "/qmf.eeh) run\n");
        zorptest::WriteFile(lib + "/qmf.eeh", "EEH\n");
        zorptest::WriteFile(vs + "/zorp.wki", "WKI\n");
        job = root.Join("job.zrp");
        zorptest::WriteFile(job, kJob);
        jdt = root.Join("a.jdt");
        zorptest::WriteFile(jdt, "JDT\n");
        font = root.Join("f.pfa");
        // Two of the three bytes lie above 0x7F, so the font is not plain ASCII text.
        zorptest::WriteFile(font, std::string("\x01\xA0\xFF", 3));
        // Reading from an empty stream starts the configuration with no entries and keeps it off
        // the user's own files.
        wxStringInputStream empty(wxString{});
        config.reset(new wxFileConfig(empty));
        config->Write("vsdir", wxString::FromUTF8(vs));
        config->Write("qmfdir", wxString::FromUTF8(lib));
        auto memory = std::make_unique<MemorySpooler>();
        // Taken before the move below, which leaves memory null.
        spooler = memory.get();
        spooler->queues = {{"other", false, true}, {"proof", true, true}};
        SetProofSpooler(std::move(memory));
        PrintUtilFactory factory;
        printer.reset(factory.Create(nullptr, nullptr, config.get(), nullptr));
    }
    void TearDown() override {
        // The print object goes first, while the spooler and the configuration it was given still
        // exist.
        printer.reset();
        SetProofSpooler(nullptr);
    }

    // Stream's output for a print list ("" when no file was written).
    std::string StreamOf(const std::string& list) {
        const std::string out = root.Join("out.ps");
        // Without this, a Stream call that writes nothing would return the bytes of an earlier
        // call.
        std::remove(out.c_str());
        printer->Stream(wxString::FromUTF8(list), "", wxString::FromUTF8(out), "");
        std::string bytes;
        zorptest::ReadFile(out, bytes);
        return bytes;
    }

    zorptest::TempDir root;
    std::string lib, vs, job, jdt, font;
    std::unique_ptr<wxFileConfig> config;
    MemorySpooler* spooler = nullptr;
    // Declared after config, so it is also destroyed before it.
    std::unique_ptr<PrintUtil> printer;
};

// The job's DefinedDate lines made constant, each after checking its form:
// seven numbers (four-digit year, the last -1, 0 or 1).
inline std::string MaskDate(std::string text) {
    const std::string head = "\n[ /DefinedDate [", tail = "] /KeepVMF true ]  SETPARAMS\n";
    // The replacement keeps its last newline, so a second date line directly below still matches
    // head from that newline.
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
        const size_t end = text.find(tail, at);
        // With no tail after this point, no later head can have one either.
        if (end == std::string::npos) break;
        const std::string numbers = text.substr(at + head.size(), end - at - head.size());
        std::istringstream in(numbers);
        int value[7], count = 0;
        while (count < 7 && in >> value[count]) ++count;
        std::string rest;
        // "2024 5 17 9 30 0 1" is masked; with an eighth item, or 2 at the end, the line stays as
        // it is and a comparison shows it.
        if (count != 7 || (in >> rest) || value[0] < 1000 || value[6] < -1 || value[6] > 1) continue;
        text.replace(at, end + tail.size() - at, "\n<DATE>\n");
    }
    return text;
}

// Overlapping matches count: "aa" is found twice in "aaa". An empty part gives the text's length
// plus one.
inline size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace prooftest
