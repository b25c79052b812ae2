// What the count command hands the results dialog: the fixed language
// choice and the 512-file limit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/LanguageCode.h"
#include "count/ui/TExec.h"
#include "count/ui/Tlang.h"
#include "platform/TListBox.h"
#include "platform/TRadioButton.h"
#include "resources/LangDialog.h"
#include "resources/SelectDialog.h"
#include "tests/app/SelWinFixture.h"
#include "tests/common/EventLoop.h"

namespace {

// Holds copies of one result row's values, so a test can still read them after the dialog has
// closed. The defaulted comparison lets a whole row be checked in one EXPECT_EQ.
struct TSeenRow {
    std::string Name;
    LanguageCode Code;
    int64_t Executable, Comment, Other;
    bool operator==(const TSeenRow&) const = default;
};

struct TSeenCount {
    std::vector<std::string> Messages;
    std::vector<TSeenRow> Rows;
    TLineCounts Totals;
};

// Answers message boxes with OK and reads the results dialog once its run
// is done.
TModalHook CountReader(TSeenCount& seen) {
    // The hook keeps a reference to seen, so that object has to live as long as a dialog can still
    // open under this hook.
    return [&seen](TModalInfo& info) {
        if (info.Kind == TModalKind::MessageBox) {
            seen.Messages.push_back(info.Caption + ": " + info.Text);
            info.Press(IDOK);
            return;
        }
        auto* exec = dynamic_cast<TExec*>(info.Window);
        ASSERT_NE(exec, nullptr);
        // The run counts as done when the list box shows as many entries as Rows() holds. A
        // failing ASSERT here leaves only the lambda, not the test, so the tests check the number
        // of rows themselves before indexing.
        ASSERT_TRUE(WaitFor(
            [&] { return exec->List->GetCount() == static_cast<int>(exec->Rows().size()); }));
        for (const TExecRow& row : exec->Rows())
            seen.Rows.push_back(
                {row.Name, row.Code, row.Counts.Executable, row.Counts.Comment, row.Counts.Other});
        seen.Totals = exec->Totals();
        info.Press(IDOK);
    };
}

} // namespace

TEST_F(SelWinTest, AFixedLanguageCountsEveryFileButProgramsInIt) {
    WriteFixture();
    Open();
    const std::vector<std::string> all = {"START.ASM", "MENU.BAS", "MAIN.C",
                                          "TOOL.EXE",  "CALC.PAS", "NOTES.TXT"};
    // The button is a pointer to a member, so a case can name it before any language dialog
    // exists.
    struct TCase {
        TRadioButton* Tlang::*Button;
        int LangMode;
        std::vector<LanguageCode> Codes;
    };
    // Codes stand in the order of the names in all. TOOL.EXE stays lcProgram under each choice,
    // while NOTES.TXT changes from lcCpp to lcBasic to lcOther.
    const TCase cases[] = {
        {&Tlang::Cpp, 3, {lcCpp, lcCpp, lcCpp, lcProgram, lcCpp, lcCpp}},
        {&Tlang::Basic, 2, {lcBasic, lcBasic, lcBasic, lcProgram, lcBasic, lcBasic}},
        {&Tlang::ByExtension, 0, {lcAsm, lcBasic, lcCpp, lcProgram, lcPascal, lcOther}},
    };
    // The cases share one window, so each choice also has to replace the one before it: LangMode
    // goes 3, 2, 0.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.LangMode);
        SetModalHook([&](TModalInfo& info) {
            auto* lang = dynamic_cast<Tlang*>(info.Window);
            ASSERT_NE(lang, nullptr);
            (lang->*c.Button)->Check();
            lang->CheckRadioInGroup(*lang->Template().Find((lang->*c.Button)->GetId()));
            info.Press(LangAgree);
        });
        Command(SelLanguage);
        EXPECT_EQ(sel->LangMode, c.LangMode);

        TSeenCount seen;
        // This replaces the hook that answered the language dialog, and must happen before
        // SelCount opens the results dialog.
        SetModalHook(CountReader(seen));
        Select(all);
        Command(SelCount);
        ASSERT_EQ(seen.Rows.size(), all.size());
        EXPECT_TRUE(seen.Messages.empty());
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(seen.Rows[i].Code, c.Codes[i]) << all[i];
        // The listing keeps the codes of the extensions.
        EXPECT_EQ(sel->Files.File(IndexOf("MENU.BAS")).Code, lcBasic);
        EXPECT_EQ(sel->Files.File(IndexOf("NOTES.TXT")).Code, lcOther);
    }
}

TEST_F(SelWinTest, FixedCppCountsTheTextFileAsC) {
    WriteFixture();
    Open();
    SetModalHook([&](TModalInfo& info) {
        auto* lang = dynamic_cast<Tlang*>(info.Window);
        ASSERT_NE(lang, nullptr);
        lang->Cpp->Check();
        lang->CheckRadioInGroup(*lang->Template().Find(LangCpp));
        info.Press(LangAgree);
    });
    Command(SelLanguage);
    TSeenCount seen;
    SetModalHook(CountReader(seen));
    Select({"NOTES.TXT", "TOOL.EXE"});
    Command(SelCount);
    ASSERT_EQ(seen.Rows.size(), 2u);
    // Rows follow the listing and not the order of selection: NOTES.TXT was selected first but
    // comes second. Names are padded to eight and three characters around the period.
    EXPECT_EQ(seen.Rows[0], (TSeenRow{"TOOL    .EXE", lcProgram, 0, 0, 0}));
    EXPECT_EQ(seen.Rows[1], (TSeenRow{"NOTES   .TXT", lcCpp, 2, 0, 0}));
}

TEST_F(SelWinTest, MoreThan512SelectedFilesCountTheFirst512AfterANotice) {
    // Eight files more than the limit. The zero-padded numbers make name order equal number order,
    // so the first 512 are F000 to F511.
    for (int i = 0; i < 520; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.C", i);
        // One line of code per file makes the executable total equal the number of files counted.
        dir.Write(name, "x;\n");
    }
    Open();
    ASSERT_EQ(sel->Files.FileCount(), 520);
    TSeenCount seen;
    SetModalHook(CountReader(seen));
    Command(SelSelectAll);
    Command(SelCount);
    ASSERT_EQ(seen.Messages.size(), 1u);
    EXPECT_EQ(seen.Messages[0],
              "注意: 選択されたファイルが512個を超えています。先頭の512ファイルをカウントします。");
    ASSERT_EQ(seen.Rows.size(), 512u);
    EXPECT_EQ(seen.Rows.front().Name, "F000    .C  ");
    EXPECT_EQ(seen.Rows.back().Name, "F511    .C  ");
    EXPECT_EQ(seen.Totals.Executable, 512);
    EXPECT_EQ(seen.Totals.Comment + seen.Totals.Other, 0);

    // Exactly 512: no notice.
    seen = {};
    // The hook still writes to the same seen, which was emptied above. Dropping F000, F001 and the
    // seven files F513 to F519 leaves 520 - 9 = 511 selected.
    sel->FileList->SetSel(IndexOf("F000.C"), false);
    sel->FileList->SetSel(IndexOf("F001.C"), false);
    for (int i = 513; i < 520; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.C", i);
        sel->FileList->SetSel(IndexOf(name), false);
    }
    ASSERT_EQ(sel->FileList->GetSelCount(), 511);
    // Selecting F000 again gives exactly 512: F000 and F002 to F512. With F001 left out, the last
    // row is F512 and not F511.
    sel->FileList->SetSel(IndexOf("F000.C"), true);
    Command(SelCount);
    EXPECT_TRUE(seen.Messages.empty());
    ASSERT_EQ(seen.Rows.size(), 512u);
    EXPECT_EQ(seen.Rows.back().Name, "F512    .C  ");
}
