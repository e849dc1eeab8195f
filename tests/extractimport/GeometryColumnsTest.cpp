#include "import/ImportFixture.h"

#include "extractimport/contours/GeometryColumns.h"

namespace {

// Designation, X, Y, fixing and accuracy columns of a case.
using Графы = std::array<int, 5>;
Графы графы(const ГрафыЗаписиТочек& г) { return {г.Обозначение, г.X, г.Y, г.Закрепление, г.ПогрешностьТекст}; }

struct Случай {
    bool уточняемые, вИзмененные, уточненные;
    int версия;
    Графы участок;  // the parcel import
    Графы объект;   // one object before its boundary table
};

// Columns of "УточняемыеУчастки" (designation 1, X 3, Y 4) and a plain section.
const Случай случаи[] = {
    {false, false, false, 8, {1, 3, 4, 5, 4}, {1, 3, 4, 5, 4}},
    {true, true, true, 8, {1, 5, 6, 7, 6}, {1, 5, 6, 7, 6}},
    {true, true, false, 4, {1, 3, 4, 5, 8}, {1, 3, 4, 7, 8}},
    {true, true, false, 5, {1, 3, 4, 5, 4}, {1, 3, 4, 7, 4}},
    {true, false, true, 8, {2, 5, 6, 8, 7}, {2, 5, 6, 8, 7}},
    {true, false, false, 8, {1, 3, 4, 8, 7}, {1, 3, 4, 8, 9}},
    {true, false, false, 3, {1, 3, 4, 7, 6}, {1, 3, 4, 7, 6}},
};

TEST(GeometryColumns, TablesOfTheThreeWriters) {
    for (const Случай& с : случаи) {
        SCOPED_TRACE(testing::Message() << с.уточняемые << с.вИзмененные << с.уточненные << " v" << с.версия);
        ЦельТочекИмпорта ц;
        ц.уточняемые = с.уточняемые;
        ц.вИзмененные = с.вИзмененные;
        ц.уточненные = с.уточненные;
        ц.версия = с.версия;
        ц.D = 1;
        ц.X = 3;
        ц.Y = 4;
        EXPECT_EQ(графы(ГрафыТочекУчастка(ц)), с.участок);
        EXPECT_EQ(графы(ГрафыТочекОбъекта(ц)), с.объект);
    }
}

TEST(GeometryColumns, DrawingSection) {
    ЦельТочекИмпорта ц;
    ц.графический = true;
    ц.D = 2;
    ц.X = 3;
    ц.Y = 4;
    ц.допТекст = 9;
    const ГрафыЗаписиТочек г = ГрафыТочекУчастка(ц);
    EXPECT_EQ(графы(г), (Графы{2, 3, 4, 0, 0}));
    EXPECT_EQ((std::array<int, 5>{г.Контур, г.ТипТочки, г.ЦветТочки, г.ТипЛинии, г.ЦветЛинии}),
              (std::array<int, 5>{1, 5, 6, 7, 8}));
    EXPECT_EQ(ГрафыТочекОбъекта(ц).ПогрешностьТекст, 9);
}

class GeometryColumnsByKey : public ImportFixture {};

// Below generation 4 the refined tables' own columns, whatever the case.
TEST_F(GeometryColumnsByKey, AccuracyAndFixingByKeyBelowGenerationFour) {
    поколение(3);
    for (bool уточненные : {false, true}) {
        ЦельТочекИмпорта ц;
        ц.уточняемые = true;
        ц.уточненные = уточненные;
        ц.версия = 3;
        ц.D = 1;
        ц.X = 3;
        ц.Y = 4;
        ГрафыЗаписиТочек г = ГрафыТочекУчастка(ц);
        ГрафыТочностиПоКлючам(г, ц, m_env.описания(), "УУТочки");
        EXPECT_EQ(графы(г), (Графы{уточненные ? 2 : 1, уточненные ? 5 : 3, уточненные ? 6 : 4, 8, 7}));
    }
    // From generation 4 on the tables' numbers stand.
    поколение(8);
    ЦельТочекИмпорта ц;
    ц.уточняемые = true;
    ц.версия = 8;
    ГрафыЗаписиТочек г = ГрафыТочекУчастка(ц);
    ГрафыТочностиПоКлючам(г, ц, m_env.описания(), "УУТочки");
    EXPECT_EQ(г.ПогрешностьТекст, 7);
}

// A part's own points table by its keys: the tables of generations 5 to 8 have designation,
// X, Y, accuracy and fixing only, whichever coordinate columns were chosen; generation 4 keeps
// existing and refined coordinates; generation 3 has no refined columns.
TEST_F(GeometryColumnsByKey, PartPointsTableByKeys) {
    struct Часть {
        int версия;
        const char* таблица;
        bool уточняемые, уточненные;
        Графы графы;
    };
    const Часть части[] = {
        {8, "УУГраницыЧасти", true, true, {1, 2, 3, 5, 4}},   {8, "УУГраницыЧасти", true, false, {1, 2, 3, 5, 4}},
        {6, "УУГраницыЧасти", true, true, {1, 2, 3, 5, 4}},   {5, "УУГраницыЧасти", true, false, {1, 2, 3, 5, 4}},
        {4, "УУГраницыЧасти", true, true, {1, 4, 5, 7, 6}},   {4, "УУГраницыЧасти", true, false, {1, 2, 3, 7, 8}},
        {3, "УУГраницыЧасти", true, true, {1, 2, 3, 5, 4}},   {8, "ОУТочкиЧастиЗемУч", false, true, {1, 2, 3, 5, 4}},
        {4, "ОУТочкиЧастиЗемУч", false, false, {1, 2, 3, 5, 4}},
    };
    for (const Часть& ч : части) {
        SCOPED_TRACE(testing::Message() << ч.таблица << " v" << ч.версия << " " << ч.уточненные);
        поколение(ч.версия);
        ЦельТочекИмпорта ц;
        ц.уточняемые = ч.уточняемые;
        ц.уточненные = ч.уточненные;
        ц.версия = ч.версия;
        EXPECT_EQ(графы(ГрафыТочекЧасти(ц, false, m_env.описания(), ч.таблица)), ч.графы);
        // The second-generation reader writes designation, X and Y only.
        EXPECT_EQ(графы(ГрафыТочекЧасти(ц, true, m_env.описания(), ч.таблица)), (Графы{1, 2, 3, 0, 0}));
    }
}

}  // namespace
