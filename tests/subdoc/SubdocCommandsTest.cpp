#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "plan/ValueLists.h"
#include "subdoc/CellLists.h"
#include "subdoc/EditButtonRoute.h"
#include "subdoc/FillDescription.h"
#include "subdoc/SubdocCommandTable.h"
#include "subdoc/SubdocDescription.h"

namespace {

namespace К = КомандыПоддокумента;
using О = ОписаниеПоддокумента;

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool inGrid;
    bool settings;
    QString operation;  // "" for no row
    К::Поглощение consumed = К::Поглощение::Всегда;
};

TEST(SubdocKeyTable, RowsByKeyModifiersFocusAndMode) {
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const KeyCase cases[] = {
        {Qt::Key_Escape, none, false, false, "Close"},
        {Qt::Key_F9, none, false, false, "Calculate"},
        {Qt::Key_F9, none, false, true, ""},  // the settings dialog leaves F9 alone
        {Qt::Key_F1, none, true, true, "Help"},
        {Qt::Key_Backspace, none, false, false, "keyCertificate", К::Поглощение::Никогда},
        {Qt::Key_Delete, none, true, false, "RowDelKey", К::Поглощение::ПоИтогу},
        {Qt::Key_Delete, none, false, false, "keyCertificate", К::Поглощение::Никогда},
        {Qt::Key_Insert, none, true, false, "RowAdd"},
        {Qt::Key_Insert, none, false, false, ""},
        {Qt::Key_Insert, ctrl, false, false, "Copy"},
        {Qt::Key_C, ctrl, true, false, "Copy"},
        {Qt::Key_V, ctrl, false, false, "PasteKey"},
        {Qt::Key_S, ctrl, false, true, "Save"},
        {Qt::Key_Insert, shift, true, false, "Paste"},
        {Qt::Key_F12, shift, false, false, "Save"},
        {Qt::Key_S, ctrl | shift, false, false, ""},  // two modifiers match nothing
        {Qt::Key_F12, none, false, false, ""},
        {Qt::Key_Delete, shift, true, false, ""},   // the grid's own Shift+Delete
        {Qt::Key_Z, ctrl, false, false, "Undo"},    // as the button: the control undoes, or the status says why not
        {Qt::Key_N, ctrl, false, false, ""},
    };
    for (const KeyCase& c : cases) {
        const auto row = К::НайтиКлавишу(c.key, c.modifiers, c.inGrid, c.settings);
        SCOPED_TRACE(c.key);
        if (c.operation.isEmpty()) {
            EXPECT_FALSE(row.has_value());
            continue;
        }
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->операция, c.operation);
        EXPECT_EQ(row->поглощение, c.consumed);
    }
    // The keypad's keys count as the same keys.
    EXPECT_EQ(К::НайтиКлавишу(Qt::Key_Insert, Qt::KeypadModifier, true, false)->операция, "RowAdd");
}

TEST(SubdocKeyTable, CaptionsOfTheNotAvailableLine) {
    EXPECT_EQ(К::ИмяКоманды("Save"), "Сохранить");
    EXPECT_EQ(К::ИмяКоманды("Calculate"), "Рассчитать / заполнить");
    EXPECT_EQ(К::ИмяКоманды("keyCopyXML"), "Копировать из...");
    EXPECT_EQ(К::ИмяКоманды("keyClearPrint"), "Очистить поля для печатного документа");
    EXPECT_EQ(К::ИмяКоманды("PasteKey"), "Вставить");
    EXPECT_EQ(К::ИмяКоманды("RowDelKey"), "Удалить строку");
    EXPECT_EQ(К::ИмяКоманды("unknown"), "unknown");
    // Every button of the toolbar has its tooltip; the kinds' buttons start hidden.
    for (const К::Кнопка& b : К::Кнопки())
        EXPECT_TRUE(b.вид == К::Вид::Разделитель || !b.подсказка.isEmpty()) << b.ключ.toStdString();
    EXPECT_TRUE(К::КнопкаПоКлючу("keyDeclarant")->скрыта);
    EXPECT_FALSE(К::КнопкаПоКлючу("Clear")->скрыта);
    EXPECT_EQ(К::ПунктыОчистки().size(), 3u);
}

QStringList record(const QString& id, const QString& kind, const QString& readOnly = {}) {
    QStringList r(17);
    r[0] = "K";
    r[1] = id;
    r[4] = kind;
    r[7] = readOnly;
    return r;
}

TEST(SubdocEditButton, FillInPairsRunTheirBrowseButtonOtherwiseTheNestedEditor) {
    // 0 a fill-in field whose print field follows read-only, 2 a fill-in field followed by an
    // editable field, 4 the last record.
    auto d = ОписаниеИзЗаписей("K", {record("A", "Исправить"), record("A/Print", "Текст", "1"),
                                     record("B", "Исправить"), record("B/Note", "Текст"), record("C", "Исправить")},
                               {});
    using В = МаршрутРедактирования::Вид;
    struct Case {
        bool cell;
        int n;
        В kind;
        int element;
    };
    const Case cases[] = {
        {false, 0, В::Обзор, 0},         // the fill-in field itself
        {false, 1, В::Обзор, 0},         // the read-only field after it: the button before
        {false, 1001, В::Обзор, 1000},   // the same in instance 2
        {false, 2, В::Редактирование, -1},
        {false, 3, В::Редактирование, -1},
        {false, 4, В::Редактирование, -1},  // the last record has no next one
        {true, 0, В::Редактирование, -1},   // a cell editor always opens the nested editor
        {false, -1, В::Редактирование, -1},
    };
    for (const Case& c : cases) {
        const МаршрутРедактирования r = МаршрутКнопкиРедактировать(*d, c.cell, c.n);
        EXPECT_EQ(r.вид, c.kind) << c.n;
        EXPECT_EQ(r.элемент, c.element) << c.n;
    }
}

TEST(SubdocCellLists, ClassifierItemsThenTheFileValuesOnlyForListColumns) {
    auto d = ОписаниеИзЗаписей(
        "K", {record("K/Files", "Таблица")},
        {{"K", "K/Files", "K/Files/Name", "Имя файла", "50", "10", "", "", "dVibrat", "", ""},
         {"K", "K/Files", "K/Files/Note", "Примечание", "30", "10", "", "", "", "", ""},
         {"K", "K/Files", "K/Files/Doc", "Документ", "20", "20", "", "", "dVibrat", "", ""},
         {"K", "K/Files", "K/Files/Plain", "Текст", "0", "", "", "", "", "", ""}});
    СпискиЗначений lists;
    lists.создатьГрафу(7);  // an earlier list goes
    const QHash<int, QStringList> file{{0, {"Выбрать файл…", "план.pdf"}}, {1, {"первое", "второе"}}, {3, {"x"}}};
    ЗаполнитьСпискиЯчеек(lists, *d, file, QString(), std::nullopt);
    EXPECT_EQ(lists.элементыГрафы(0), (QStringList{"Выбрать файл…", "план.pdf"}));
    EXPECT_EQ(lists.элементыГрафы(1), (QStringList{"первое", "второе"}));
    EXPECT_FALSE(lists.естьГрафа(2));  // a nested-document column has no list editor
    EXPECT_FALSE(lists.естьГрафа(3));
    EXPECT_FALSE(lists.естьГрафа(7));
}

}  // namespace

#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

namespace {

// The numbers of a table take their column's rounding code when a cell is left: the main
// window's rule over the sub-document's column records.
TEST(SubdocCellFormats, RoundingCodesOfTheColumns) {
    auto d = ОписаниеИзЗаписей("K", {record("K/T", "Таблица")},
                               {{"K", "K/T", "K/T/A", "А", "20", "", "-2", "", "", "", ""},
                                {"K", "K/T", "K/T/B", "Б", "20", "", "-1", "", "", "", ""},
                                {"K", "K/T", "K/T/C", "В", "20", "", "2", "", "", "", ""},
                                {"K", "K/T", "K/T/D", "Г", "20", "", "", "", "", "", ""}});
    PlanDocument document;
    TextGrid* grid = document.createGrid(0, 6, 5);
    const QStringList a{"12,5", "-2,5", "0,0", "нет", "-"}, b{"12,5", "7", "", "", ""},
        c{"12,5", "3", "0,0", "", ""}, e{"12,5", "- -", "", "", ""};
    for (int r = 1; r <= 5; ++r) {
        grid->setText(r, 1, a[r - 1]);
        grid->setText(r, 2, b[r - 1]);
        grid->setText(r, 3, c[r - 1]);
        grid->setText(r, 4, e[r - 1]);
    }
    НормализоватьЧислаТаблицы(document, *d, 0);
    EXPECT_EQ(grid->text(1, 1), "13");
    EXPECT_EQ(grid->text(2, 1), "-3");
    EXPECT_EQ(grid->text(3, 1), "0.0");  // value 0: no rounding
    EXPECT_EQ(grid->text(4, 1), "нет");  // no number
    EXPECT_EQ(grid->text(5, 1), "-");
    EXPECT_EQ(grid->text(1, 2), "12.5");
    EXPECT_EQ(grid->text(2, 2), "7");
    EXPECT_EQ(grid->text(1, 3), "12.50");
    EXPECT_EQ(grid->text(2, 3), "3.00");
    EXPECT_EQ(grid->text(3, 3), "0.0");
    EXPECT_EQ(grid->text(1, 4), "12,5");  // no code: left as typed
    EXPECT_EQ(grid->text(2, 4), "-");     // dashes become one everywhere
}

}  // namespace
