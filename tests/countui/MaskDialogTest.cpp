#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/TEdit.h"
#include "platform/qt/WindowImpl.h"
#include "resources/MaskDialog.h"
#include "select/ui/Tmask.h"

#include "CountUiFixture.h"

namespace {

TmaskXfer Record() {
    TmaskXfer xfer;
    for (int i = 0; i < TmaskFieldCount; ++i)
        std::snprintf(xfer.Field[i], TmaskTextSize, "f%d", i);
    return xfer;
}

class MaskDialogTest : public TCountUiTest {
protected:
    int Run(TmaskXfer& xfer, const std::function<void(Tmask&)>& user) {
        Tmask dialog(&owner, MaskDialog, &xfer);
        SetModalHook([&](TModalInfo& info) {
            caption = info.Caption;
            for (TEdit* edit : dialog.Edits)
                shown.push_back(edit->GetText());
            user(dialog);
        });
        return dialog.Execute();
    }
    std::string caption;
    std::vector<std::string> shown;
};

TEST_F(MaskDialogTest, TheFieldsShowTheRecordInIdOrder) {
    TmaskXfer xfer = Record();
    std::vector<int> ids;
    std::vector<unsigned> limits;
    Run(xfer, [&](Tmask& dialog) {
        for (TEdit* edit : dialog.Edits) {
            ids.push_back(edit->GetId());
            limits.push_back(edit->GetTextLimit());
        }
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(caption, "ファイル種別");
    ASSERT_EQ(shown.size(), 35u);
    for (int i = 0; i < TmaskFieldCount; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], "f" + std::to_string(i));
    std::vector<int> expected;
    for (int id = 101; id <= 112; ++id)
        expected.push_back(id);
    for (int id = 114; id <= 129; ++id)
        expected.push_back(id);
    expected.push_back(136);
    for (int id = 130; id <= 135; ++id)
        expected.push_back(id);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(limits, std::vector<unsigned>(35, 255u));
}

TEST_F(MaskDialogTest, OkTakesTheFieldsBackAsTyped) {
    TmaskXfer xfer = Record();
    const int result = Run(xfer, [&](Tmask& dialog) {
        QWidget* field = TWindowImpl::WidgetOf(*dialog.Edits[TmaskExtField(3, 5)]);
        field->setFocus();
        QTest::keyClicks(field, "cxx");
        dialog.Edits[TmaskNameField(5)]->SetText("");
        dialog.Edits[TmaskTabField(5)]->SetText(std::string(300, 'x').c_str());
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(xfer.Field[TmaskExtField(3, 5)], "f17cxx");
    EXPECT_STREQ(xfer.Field[TmaskNameField(5)], "");
    EXPECT_EQ(std::string(xfer.Field[TmaskTabField(5)]), std::string(254, 'x'));
    EXPECT_STREQ(xfer.Field[TmaskNameField(1)], "f0");
}

TEST_F(MaskDialogTest, OkAtOnceGivesZeroAndTheSameTexts) {
    TmaskXfer xfer = Record();
    EXPECT_EQ(Run(xfer, [](Tmask& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); }), 0);
    const TmaskXfer before = Record();
    for (int i = 0; i < TmaskFieldCount; ++i)
        EXPECT_STREQ(xfer.Field[i], before.Field[i]) << i;
}

TEST_F(MaskDialogTest, DefaultsGoIntoTheFieldsAndOnlyOkKeepsThem) {
    struct TCase {
        const char* How;
        int End;
        int Result;
        bool Kept;
    };
    for (const TCase& c : {TCase{"OK", IDOK, 0, true}, TCase{"cancel", IDCANCEL, 1, false}}) {
        SCOPED_TRACE(c.How);
        TmaskXfer xfer = Record();
        const int result = Run(xfer, [&](Tmask& dialog) {
            dialog.SendMessage(WM_COMMAND, MaskDefaults);
            dialog.SendMessage(WM_COMMAND, static_cast<unsigned>(c.End));
        });
        EXPECT_EQ(result, c.Result);
        TmaskXfer expected = Record();
        if (c.Kept) {
            const char* texts[TmaskFieldCount] = {
                "ｱｾﾝﾌﾞﾘ言語", "INC", "ASM",    "",          "",    "",    "BASIC言語", "BAS", "",
                "",           "",    "",       "C/C++言語", "H",   "C",   "CPP",       "RC",  "",
                "PASCAL",     "PAS", "",       "",          "",    "",    "8",         "8",   "4",
                "4",          "8",   "その他", "COM",       "EXE", "BAT", "",          ""};
            for (int i = 0; i < TmaskFieldCount; ++i)
                std::strcpy(expected.Field[i], texts[i]);
        }
        for (int i = 0; i < TmaskFieldCount; ++i)
            EXPECT_STREQ(xfer.Field[i], expected.Field[i]) << i;
    }
}

TEST_F(MaskDialogTest, EscapeAndCloseLeaveTheRecord) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        TmaskXfer xfer = Record();
        const int result = Run(xfer, [&](Tmask& dialog) {
            dialog.Edits[0]->SetText("changed");
            if (escape)
                QTest::keyClick(TWindowImpl::WidgetOf(dialog), Qt::Key_Escape);
            else
                dialog.SendMessage(WM_CLOSE);
        });
        EXPECT_EQ(result, 1);
        EXPECT_STREQ(xfer.Field[0], "f0");
    }
}

} // namespace
