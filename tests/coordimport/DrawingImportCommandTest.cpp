/*
 * Runs the import command on small MIF, MID and DXF files written by the tests, then checks the
 * points, contour keys, status text and whether the plan changed. The fixture puts a scripted MIF
 * dialog into the import window, so a test sets the answers first, imports, then reads the
 * finished run. The stored MIF answers carry over from one import to the next.
 */
#include "CoordinateImportFixture.h"

#include "coordimport/DxfReader.h"
#include "coordimport/MifReader.h"

namespace {
namespace drawing_import_test {

class DrawingImport : public CoordinateImport {
protected:
    // The stored MIF answers are emptied here and again in the destructor, so a numbering choice
    // made in one test cannot preset the dialog of another.
    DrawingImport() {
        m_window.mif = &m_mif;
        ответыMIF() = {};
    }
    ~DrawingImport() override {
        ответыMIF() = {};
    }
    QStringList ключи() const {
        QStringList keys;
        // One key per point, so a contour of four points gives its key four times until the caller
        // drops duplicates.
        for (const ТочкаЧертежа& p : m_run->прогон().Набор.ТочкиЧертежа)
            keys << p.КлючКонтура;
        return keys;
    }
    QStringList миф(const QStringList& data) {
        return QStringList{"Version 300", "Delimiter \",\"", "Columns 2", "  Name Char(10)", "  Num Integer", "Data"} +
               data;
    }

    coordinate_import_fixture::ЗаданныйДиалогMIF m_mif;
};

// Each region's fourth node repeats its first and still counts, so importing both reports 8
// points, not 6.
const QStringList двеОбласти{"Region 1", "  4", "0 0", "0 10", "10 10", "0 0",
                             "Region 1", "  4", "20 20", "20 30", "30 30", "20 20"};

}  // namespace drawing_import_test

using drawing_import_test::DrawingImport;

TEST_F(DrawingImport, TheColumnDialogListsTheMidColumnsWithTheFirstChosen) {
    // The rows hold four fields while the MIF header names two columns, so the surplus ones are
    // offered by position, as 3 and 4.
    файл("a.mid", {"a,1,x,y", "b,2,z,w"});
    m_mif.подтвердить = false;
    EXPECT_FALSE(импорт(файл("a.mif", миф({"Ellipse 0 0 2 2"})), 7));
    ASSERT_EQ(m_mif.показан, 1);
    const ЗапросMIF& request = m_mif.последний;
    EXPECT_EQ(request.Столбцы, (QStringList{"Name", "Num", "3", "4"}));
    EXPECT_EQ(ФормаMIF(request).Элементы().value(request.Позиции[0]), "Name");
    EXPECT_EQ(request.Позиции[1], -1);
    EXPECT_TRUE(request.ОтветыПозициями);
    // The formed plot's points have no notes column: "(нет)" fixed.
    EXPECT_EQ(request.Позиции[2], 0);
    EXPECT_FALSE(request.Доступны[2]);
    // Cancelled: nothing written.
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_TRUE(ТаблицаПустая(&таблица("ОУТочкиЗемУч")));
}

TEST_F(DrawingImport, ARepeatedNodeOfARegionIsCountedOnce) {
    QStringList data{"Region 1", "  10"};
    // Ten nodes give 9 points: the second of the two adjacent "10 10" is dropped, while the
    // closing "0 0" stays.
    for (const char* node : {"0 0", "0 10", "5 15", "10 10", "10 10", "15 5", "10 0", "5 -5", "2 -2", "0 0"})
        data << node;
    // With no MID file written beside r.mif, numbering is asked through the prompter and the
    // column dialog stays closed.
    m_prompter.answer(Answer::No);
    EXPECT_TRUE(импорт(файл("r.mif", миф(data))));
    EXPECT_EQ(m_prompter.texts(), QStringList{ЧтениеMIF::ВопросНумерации});
    EXPECT_EQ(m_mif.показан, 0);
    EXPECT_EQ(статус(), "Импортировано точек: 9");
    EXPECT_TRUE(m_plan.ПланИзменен());
}

TEST_F(DrawingImport, AutomaticNumberingKeysTheContoursByThePlotsDesignation) {
    struct Case {
        QString designation;
        QStringList keys;
    };
    // A designation of "-" counts as none, which leaves the bare number in brackets.
    const Case cases[] = {{":ЗУ1", {":ЗУ1(1)", ":ЗУ1(2)"}}, {"-", {"(1)", "(2)"}}};
    файл("n.mid", {"a,1", "b,2"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designation.toStdString());
        задать("ОУНомерЗемУч", c.designation);
        m_mif.нумеровать = true;
        EXPECT_TRUE(импорт(файл("n.mif", миф(drawing_import_test::двеОбласти))));
        EXPECT_TRUE(ответыMIF().ИмпортНумероватьКонтуры);
        QStringList keys = ключи();
        keys.removeDuplicates();
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(статус(), "Импортировано точек: 8");
    }
    // The numbering answer of an earlier import is the next dialog's preset.
    EXPECT_TRUE(m_mif.последний.Нумеровать);
    EXPECT_FALSE(m_mif.последний.Доступны[1]);
}

TEST_F(DrawingImport, DxfContoursAreNumberedInTheDrawingTable) {
    // Contour i is a closed triangle: i = 1 gives (10, 0), (15, 0), (15, 5).
    auto polyline = [](int i) {
        return QStringList{"  0", "LWPOLYLINE", "100", "AcDbPolyline", " 70", "     1", " 10", QString::number(i * 10),
                           " 20", "0", " 10", QString::number(i * 10 + 5), " 20", "0", " 10",
                           QString::number(i * 10 + 5), " 20", "5"};
    };
    auto drawing = [&](int count) {
        QStringList lines{"  0", "SECTION", "  2", "ENTITIES"};
        for (int i = 0; i < count; ++i)
            lines << polyline(i);
        return lines << "  0" << "ENDSEC" << "  0" << "EOF";
    };
    EXPECT_TRUE(импорт(файл("three.dxf", drawing(3)), 6, "ЧертежУчастков", "ЧУТочки"));
    QStringList keys = ключи();
    keys.removeDuplicates();
    EXPECT_EQ(keys, (QStringList{"(1)", "(2)", "(3)"}));
    EXPECT_EQ(статус(), "Импортировано точек: 9");
    // A lone contour gets no number, so its three keys are empty.
    EXPECT_TRUE(импорт(файл("one.dxf", drawing(1)), 6, "ЧертежУчастков", "ЧУТочки"));
    EXPECT_EQ(ключи(), (QStringList{"", "", ""}));
    EXPECT_EQ(статус(), "Импортировано точек: 3");
}

TEST_F(DrawingImport, FilesWithoutPointsSaySo) {
    m_prompter.answer(Answer::Yes);
    EXPECT_FALSE(импорт(файл("empty.mif", {"Version 300", "Columns 1", "  A Char(1)"})));
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    // The Yes is stored even though the import then ends without a point.
    EXPECT_TRUE(ответыMIF().ИмпортНумероватьКонтуры);
    EXPECT_FALSE(импорт(файл("text.dxf", {"just", "text", "and an odd line"})));
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    EXPECT_FALSE(m_plan.ПланИзменен());
}

}  // namespace
