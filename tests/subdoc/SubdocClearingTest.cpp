/*
 * Checks how the fields of a sub-document are cleared: which ids a mode selects, which field kinds
 * lose their values, and how the command asks and reports. Поля builds a description and a filled
 * document side by side, a record's number in the one being the element's number in the other. The
 * fixture inherits it, so its tests start with full fields. emptied() reads the document back as a
 * list of kinds to compare with кОчищаемые, after a direct call of ОчиститьЗначения or after
 * ОчиститьПоля with a scripted answer and counting callbacks.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "subdoc/FillDescription.h"
#include "subdoc/SubdocClearing.h"

namespace {

using namespace ОчисткаПоддокумента;

// One field of every kind, once with a print id and once with an XML id, and a nested-editor
// table of each: records 0..2k-1, the print ones first.
const QStringList кВиды{"Текст",     "ТекстДата", "Обзор",  "Шрифт",     "Цвет",        "Исправить",
                        "ТекстН",    "Комбо",     "Дата",   "ГалочкаДа", "ГалочкаНет",  "Выбор",
                        "Пароль",    "Надпись",   "Разделитель", "Таблица"};
// Keeps the order of кВиды, because emptied() collects kinds in that order and the lists are
// compared element by element.
const QStringList кОчищаемые{"Текст", "ТекстДата", "Обзор", "Шрифт", "Цвет", "Исправить", "ТекстН", "Комбо", "Таблица"};

// Separate from the fixture so that a test can also build a second, untouched set inside a loop.
struct Поля {
    Поля() {
        QVector<QStringList> records, columns;
        for (const QString& prefix : {QStringLiteral("NotXML_K/"), QStringLiteral("K/")})
            for (const QString& kind : кВиды) {
                const QString id = prefix + kind;
                // Item 10 "1": the nested-editor cells of the tables are painted.
                records.append({"K", id, kind, "", kind, "1", "", "", "", "", "1", "", "", "", "", "", ""});
                if (kind == u"Таблица") {
                    // The three records take grid columns 1 to 3; column 0 holds the row number,
                    // hence four columns in createGrid below.
                    columns.append({"K", id, id + "/A", "А", "30", "", "", "", "", "", ""});
                    columns.append({"K", id, id + "/B", "Б", "30", "20", "", "", "", "", ""});
                    columns.append({"K", id, id + "/C", "", "0", "", "", "", id + "/B", "", ""});
                }
            }
        описание = ОписаниеИзЗаписей("K", records, columns);
        документ.УстановитьЭкземпляр(0, 1, true);
        for (int d = 0; d < описание->fieldCount(); ++d) {
            if (ВидТаблица(описание->ЗаклВид(d))) {
                TextGrid* grid = документ.createGrid(d, 6, 4);
                // Row 0 is left out as the heading; the cell in row 2, column 3 gets "23".
                for (int r = 1; r < 6; ++r)
                    for (int c = 0; c < 4; ++c)
                        grid->setText(r, c, QString::number(r * 10 + c));
            } else {
                документ.createValue(d, "значение");
            }
        }
        // Filling is over, so a changed flag seen later comes from the clearing.
        документ.УстановитьПланИзменен(false);
    }
    // The fields of the mode's half that were emptied, by kind.
    QStringList emptied(bool print) const {
        QStringList kinds;
        for (int i = 0; i < кВиды.size(); ++i) {
            // The XML half starts after the 16 print records: its table is 16 + 15 = 31.
            const int d = (print ? 0 : int(кВиды.size())) + i;
            // A table starts with 6 rows and counts as emptied at 2, the heading and one blank
            // row.
            const bool empty = ВидТаблица(описание->ЗаклВид(d)) ? документ.grid(d)->rows() == 2
                                                                 : документ.value(d).isEmpty();
            if (empty)
                kinds << кВиды.at(i);
        }
        return kinds;
    }

    std::unique_ptr<ОписаниеПоддокумента> описание;
    PlanDocument документ;
};

class SubdocClearingTest : public ::testing::Test, protected Поля {
protected:
    ScriptedPrompter prompts;
};

TEST_F(SubdocClearingTest, PrintAndXmlValuesByTheIdPrefix) {
    EXPECT_TRUE(ВыбранПоМоде("NotXML_Encumbrance/Name", Печатные));
    EXPECT_FALSE(ВыбранПоМоде("NotXML_Encumbrance/Name", XML));
    EXPECT_TRUE(ВыбранПоМоде("Encumbrance/Name", XML));
    EXPECT_TRUE(ВыбранПоМоде("notxml_Encumbrance/Name", XML)) << "the prefix is compared with its letter case";
    // An empty id lacks the print prefix, so it falls to the XML half.
    EXPECT_TRUE(ВыбранПоМоде("", XML));
}

TEST_F(SubdocClearingTest, EachModeEmptiesTheTextKindsAndTablesOfItsHalfOnly) {
    for (const int mode : {Печатные, XML}) {
        SCOPED_TRACE(mode);
        // Built anew for each mode; otherwise the half emptied in the first turn would fail the
        // other-half check in the second.
        Поля fresh;
        EXPECT_TRUE(ОчиститьЗначения(*fresh.описание, fresh.документ, mode));
        EXPECT_EQ(fresh.emptied(mode == Печатные), кОчищаемые);
        EXPECT_EQ(fresh.emptied(mode != Печатные), QStringList{}) << "the other half keeps its values";
        EXPECT_TRUE(fresh.документ.ПланИзменен());
        // The cleared table: one empty row numbered 1, its nested-editor cell painted.
        const int table = (mode == Печатные ? 0 : int(кВиды.size())) + int(кВиды.indexOf("Таблица"));
        const TextGrid* grid = fresh.документ.grid(table);
        EXPECT_EQ(grid->text(1, 0), "1");
        EXPECT_EQ(grid->text(1, 1), "");
        EXPECT_EQ(grid->cell(1, 2).backColor, 0x80C0FF);
        // A second clearing finds nothing to change.
        EXPECT_FALSE(ОчиститьЗначения(*fresh.описание, fresh.документ, mode));
    }
}

TEST_F(SubdocClearingTest, AnInstanceThatDoesNotExistIsLeftAlone) {
    // The fields are already filled here, so the empty list below shows that clearing skipped
    // them.
    документ.УстановитьЭкземпляр(0, 1, false);
    EXPECT_FALSE(ОчиститьЗначения(*описание, документ, XML));
    EXPECT_EQ(emptied(false), QStringList{});
}

TEST_F(SubdocClearingTest, TheCommandAsksFirstAndReportsTwice) {
    QStringList statuses;
    int created = 0, marked = 0;
    const Окно окно{[&] { ++created; }, [&](const QString& s) { statuses << s; }, [&] { ++marked; }};
    // Set before the call, since the question is asked inside it.
    prompts.answer(Answer::No);
    EXPECT_FALSE(ОчиститьПоля(XML, *описание, документ, окно));
    EXPECT_EQ(prompts.texts(), QStringList{"Данное действие невозможно отменить. Очистить поля?"});
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(emptied(false), QStringList{});
    EXPECT_EQ(marked, 0);

    prompts.answer(Answer::Yes);
    EXPECT_TRUE(ОчиститьПоля(Все, *описание, документ, окно));
    EXPECT_EQ(created, 1) << "mode -1 rebuilds the document new";
    // The callback here only counts, so the XML values survive for the last call to empty.
    EXPECT_EQ(emptied(false), QStringList{}) << "the rebuild does the emptying";
    EXPECT_EQ(statuses, (QStringList{"Идет удаление сведений...", "Поля успешно очищены."}));
    EXPECT_EQ(marked, 1);

    prompts.answer(Answer::Yes);
    EXPECT_TRUE(ОчиститьПоля(XML, *описание, документ, окно));
    EXPECT_EQ(emptied(false), кОчищаемые);
    // Clearing one half works in place, without the rebuild callback.
    EXPECT_EQ(created, 1);
    // One mark for each confirmed command; the refused one added none.
    EXPECT_EQ(marked, 2);
}

}  // namespace
