/*
 * Drives the model behind the import choice dialog without a real window. A test puts a list
 * string into the run, builds the model from it, moves pages or ticks, and calls принять, which
 * either writes the choice back to the run or returns a message. The run has to be filled before
 * the model is built, since the model works from its own entries afterwards.
 */
#include "import/ImportFixture.h"
#include "ImportWindowFake.h"

#include "extractimport/run/ChoiceModel.h"

namespace {

class ChoiceModel : public ImportFixture {
protected:
    // The ids start at 100 so that a written id cannot be mistaken for an index: entry 1 comes
    // back as 101.
    void список(int n, const QList<int>& единые = {}) {
        m_run.ИмпортСтрокаВыбора = СписокВыбора(n, [](int i) { return "У" + QString::number(i); }, единые, 100);
    }
    ТестовоеОкноИмпорта m_window{m_env};
    ПараметрыВставки m_runOptions;
    ImportRun m_run{m_window, m_runOptions};
};

TEST_F(ChoiceModel, PagesOfTwoColumns) {
    struct Case {
        int n;
        bool paging;
        int lastPage;
        int shownOnLast;
    };
    // A step moves by 15 entries and a page shows up to 30. With 46 entries, five steps forward
    // stop at page 2, which begins at entry 30 and shows the last 16.
    for (const Case& c : {Case{14, false, 0, 14}, Case{15, true, 0, 15}, Case{30, true, 0, 30}, Case{46, true, 2, 16}}) {
        SCOPED_TRACE(c.n);
        список(c.n);
        МодельВыбора m(m_run);
        EXPECT_EQ(m.листаниеДоступно(), c.paging);
        for (int k = 0; k < 5; ++k)
            m.вперед();
        EXPECT_EQ(m.страница(), c.lastPage);
        EXPECT_EQ(static_cast<int>(m.видимые().size()), c.shownOnLast);
        EXPECT_EQ(m.видимые().front(), 15 * c.lastPage);
        m.назад();
        EXPECT_EQ(m.страница(), std::max(0, c.lastPage - 1));
    }
}

TEST_F(ChoiceModel, UnifiedLandUseGoesAlone) {
    список(4, {2});
    МодельВыбора m(m_run);
    EXPECT_EQ(m.отмеченных(), 3);
    EXPECT_FALSE(m.элементы()[2].отмечен);
    m.отметитьВсе();
    EXPECT_EQ(m.отмеченных(), 3);
    EXPECT_EQ(m.щелчок(2, true), 2);
    EXPECT_EQ(m.отмеченных(), 1);
    // Another entry clicked while the unified land use is ticked: only that entry.
    EXPECT_EQ(m.щелчок(0, true), 0);
    EXPECT_EQ(m.отмеченных(), 1);
    // Clicking a ticked unified land use leaves it ticked.
    m.щелчок(2, true);
    EXPECT_EQ(m.щелчок(2, false), 2);
    m.снятьВсе();
    EXPECT_EQ(m.первыйОтмеченный(), -1);
}

TEST_F(ChoiceModel, TabLimitAndOutputs) {
    m_window.вкладок = 240;
    список(15);
    МодельВыбора m(m_run);
    m.отметить(14, false);
    МодельВыбора::Параметры p;
    p.разныеВкладки = true;
    p.режимЧастей = 1;
    p.основной = 3;
    p.координаты = false;
    EXPECT_EQ(m.принять(m_run, p), "");
    EXPECT_TRUE(m_run.ДиалогПодтвержден);
    EXPECT_TRUE(m_run.ИмпортНаРазныеВкладки);
    EXPECT_EQ(m_run.ИмпортРежимВыбора, 1);
    EXPECT_EQ(m_run.ИмпортОсновнойУчасток, 3);
    EXPECT_FALSE(m_run.ИмпортКоординатУчастка);
    EXPECT_EQ(m_run.ИмпортСтрокаВыбора.count("/*/"), 14);
    EXPECT_TRUE(m_run.ИмпортСтрокаВыбора.startsWith("/*/100/*/101"));

    // The flags are reset to show that a refusal does not raise them. With 240 tabs open, 14
    // ticked entries passed above; the fifteenth brings the refusal.
    m_run.ДиалогПодтвержден = false;
    m_run.ИмпортНаРазныеВкладки = false;
    m.отметить(14, true);
    EXPECT_EQ(m.принять(m_run, p), СообщениеПределВкладок);
    EXPECT_FALSE(m_run.ДиалогПодтвержден);
    EXPECT_FALSE(m_run.ИмпортНаРазныеВкладки);
    // In one tab the limit does not apply; a drawing target has no main parcel.
    p.разныеВкладки = false;
    m_run.ИмпортВГрафическийРаздел = true;
    EXPECT_EQ(m.принять(m_run, p), "");
    EXPECT_EQ(m_run.ИмпортОсновнойУчасток, -1);
}

TEST_F(ChoiceModel, OkWithNothingTickedLeavesAnEmptyList) {
    список(3);
    МодельВыбора m(m_run);
    m.снятьВсе();
    EXPECT_EQ(m.принять(m_run, {}), "");
    // An empty choice still counts as confirmed, so the flag alone does not tell that something
    // was chosen.
    EXPECT_EQ(m_run.ИмпортСтрокаВыбора, "");
    EXPECT_TRUE(m_run.ДиалогПодтвержден);
    EXPECT_EQ(m_run.ИмпортОсновнойУчасток, 0);
}

TEST_F(ChoiceModel, PartsMode) {
    m_run.ИмпортВыборЧастей = true;
    m_run.ИмпортОбозначение = "/*/ч1/*/ч2/*/ч3/*/ч4/*/ч5/*/ч6";
    МодельВыбора m(m_run);
    EXPECT_TRUE(m.режимЧастей());
    EXPECT_EQ(m.отмеченных(), 6);
    m_run.ИмпортЕЗП = true;
    m_run.ИмпортНаРазныеВкладки = true;
    m_window.вкладок = 250;
    EXPECT_EQ(m.принять(m_run, {}), СообщениеПределВкладок);
    // A refusal has already replaced the labels with indexes, so the next attempt relies on the
    // model's own entries. On top of 250 tabs six parts are refused and five pass.
    EXPECT_EQ(m_run.ИмпортОбозначение, "/*/0/*/1/*/2/*/3/*/4/*/5");
    m.отметить(0, false);
    EXPECT_EQ(m.принять(m_run, {}), "");
    EXPECT_EQ(m_run.ИмпортОбозначение, "/*/1/*/2/*/3/*/4/*/5");
    EXPECT_TRUE(m_run.ДиалогПодтвержден);
}

}  // namespace
