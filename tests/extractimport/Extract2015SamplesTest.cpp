// The 2015 extract import over the registry's sample extract of a parcel.

#include "Extract2015Fixture.h"

namespace {

class Extract2015Samples : public Extract2015Fixture {};

TEST_F(Extract2015Samples, TheParcelOfTheSampleExtractFillsAFormedParcel) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    вкладка("ОбразуемыеУчастки");
    // Picks the first item of the list; its tag 0 is the "--0" seen in the recorded list below.
    m_window.ответ = ВыбратьОбъекты({0});
    ASSERT_EQ(импортФайла(папкаОбразцов() + "/kvzu07_parcel.xml"), ИтогИмпорта::Выполнен);
    // Exactly one object is offered, so position 0 is the whole list.
    EXPECT_EQ(m_window.показанныйСписок, "/*/47:20:0835002:286--0");
    EXPECT_EQ(значение("ОУНомерЗемУч"), "47:20:0835002:286");
    // The quarter is the parcel's number without its last part.
    EXPECT_EQ(значение("ОУНомКадКвар"), "47:20:0835002");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "90445 кв.м ± 526 кв.м");
    EXPECT_EQ(значение("ОУНомераЗемУч"), "47:20:0835002:7");
    EXPECT_EQ(значение("ОУСистемаКоординат"), "1963 (Кингисеппский)");
    // The coordinate system must reach both the section's field and the separate row list.
    EXPECT_EQ(строка("ИДСистемыКоординат", 1).value(0), "1963 (Кингисеппский)");
    // Only the beginning is compared, and the full value is printed on failure.
    EXPECT_TRUE(значение("ОУАдресЗемУч").startsWith("188451,Ленинградская обл,Кингисеппский р-н,"))
        << значение("ОУАдресЗемУч").toStdString();
    EXPECT_EQ(значение("ОУВидИспользованияВидДок"), "под промплощадку");
    EXPECT_TRUE(значение("ОУИныеСведения").contains("Промплощадка")) << значение("ОУИныеСведения").toStdString();
    EXPECT_TRUE(значение("ОУКатегорияЗемель").startsWith("Земли промышленности"));
    // Points with their sides, and the neighbours the sides name.
    TextGrid& точки = таблица("ОУТочкиЗемУч");
    // Lower bounds, so extra rows don't fail the test.
    EXPECT_GE(точки.rows(), 18);
    TextGrid& стороны = таблица("ОУГраницыЗемУч");
    EXPECT_GE(стороны.rows(), 17);
    QStringList соседи;
    TextGrid& смежные = таблица("ОУСведСмеж");
    // Starts past row 0 and gathers column 2, where the neighbours' numbers are expected; one
    // known neighbour is enough.
    for (int r = 1; r < смежные.rows(); ++r)
        соседи << смежные.text(r, 2);
    EXPECT_TRUE(соседи.contains("47:20:0835002:287")) << соседи.join(' ').toStdString();
    EXPECT_EQ(статус(), "Импорт успешно завершен.");
}

}  // namespace
