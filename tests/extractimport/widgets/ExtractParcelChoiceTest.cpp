// The parcel choice of the import of a parcel's points: the real frmInput in its parcel mode,
// answered by the mouse: its caption, list and button, the chosen parcel's points in the table;
// Отмена changes nothing.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "extractimport/widgets/ExtractParcelChoice.h"

#include "app/widgets/ChoiceDialog.h"
#include "extractimport/Extract2015Fixture.h"
#include "support/DialogDriver.h"

namespace {

namespace extract_parcel_choice_test {

// Two parcels of two points each. The first point's X equals the parcel's number and the second
// point is (5, 5) in both, so the X of the first row tells which parcel was imported.
QByteArray планТочек() {
    QByteArray s = "<Region_Cadastr><Package><Parcels>";
    for (int i = 1; i <= 2; ++i)
        s += "<Parcel CadastralNumber='77:1:" + QByteArray::number(i) + "'><Entity_Spatial><Spatial_Element>"
             "<Spelement_Unit><Ordinate X='" + QByteArray::number(i) + "' Y='1' Ord_Nmb='1'/></Spelement_Unit>"
             "<Spelement_Unit><Ordinate X='5' Y='5' Ord_Nmb='2'/></Spelement_Unit>"
             "</Spatial_Element></Entity_Spatial></Parcel>";
    return s + "</Parcels></Package></Region_Cadastr>";
}

// A window whose tab always counts as unfilled and to which no section can be added. Its one
// working answer is the parcel choice, passed on to the real dialog without a parent widget.
class ОкноВыбораТочек final : public ОкноТочекВыписки {
public:
    explicit ОкноВыбораТочек(СредаПлана& среда) : m_env(среда) {}
    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return "ОбразуемыеУчастки"; }
    QString подписьВкладки() const override { return "ЗУ"; }
    bool РазделЗаполнен(const QString&, int) override { return false; }
    void очиститьВкладку(const QString&, int) override {}
    bool ДобавитьРаздел() override { return false; }
    std::optional<int> ВыбратьУчасток(const std::vector<Запись>& записи) override {
        return ВыбратьУчастокДиалогом(nullptr, записи);
    }
    // Dereferences the pointer unchecked, so a test must set параметры before it starts an import.
    ДиалогПараметровВставки& диалогПараметров() override { return *параметры; }
    // "Параметры вставки", answered by the test.
    ДиалогПараметровВставки* параметры = nullptr;

private:
    СредаПлана& m_env;
};

}  // namespace extract_parcel_choice_test

class ExtractParcelChoice : public Extract2015Fixture {};

TEST_F(ExtractParcelChoice, TheRealDialogChoosesTheParcel) {
    using namespace extract_parcel_choice_test;
    ОкноВыбораТочек окно(m_env);
    окно.параметры = &m_options;
    QString заголовок, рамка, кнопка;
    QStringList записи;
    // Switches the single handler from choosing to cancelling between the two imports. The handler
    // captures this and the other locals by reference, so they are declared before the driver and
    // outlive it.
    bool отменить = false;
    modal::Driver driver;
    driver.on<FrmInput>([&](FrmInput& dialog) {
        заголовок = dialog.windowTitle();
        рамка = dialog.findChild<QGroupBox*>()->title();
        кнопка = dialog.confirmButton()->text();
        // The handler runs once per import, so the captions of the previous dialog are dropped
        // first.
        записи.clear();
        for (int i = 0; i < dialog.list()->count(); ++i)
            записи << dialog.list()->itemText(i);
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
            dialog.grab().save(folder + "/frmInput-parcels.png");
        if (отменить) {
            modal::click(dialog.cancelButton());
            return false;
        }
        // Index 0 is the entry for all parcels, so index 2 is the second parcel, 77:1:2.
        dialog.list()->setCurrentIndex(2);
        modal::click(dialog.confirmButton());
        return false;
    });
    int экземпляр = 1;
    // The file has to be lined up before the import asks for it, and again before the second
    // import.
    m_chooser.choose(файл(планТочек()));
    ASSERT_TRUE(ИмпортТочекИзВыписки(окно, экземпляр, {"ОУТочкиЗемУч", 1, 2, 3, 4}, false, m_insertOptions));
    EXPECT_EQ(заголовок, "Импорт сведений");
    EXPECT_EQ(рамка, "Выберите участок:");
    EXPECT_EQ(кнопка, "OK");
    EXPECT_EQ(записи, (QStringList{"Все участки", "77:1:1", "77:1:2"}));
    EXPECT_EQ(таблица("ОУТочкиЗемУч").rows(), 4);
    // Point 1 of parcel 77:1:2 has X 2 and Y 1; the first parcel would have given X 1 here.
    EXPECT_EQ(строка("ОУТочкиЗемУч", 1).mid(0, 4), (QStringList{"1", "2", "1", "77:1:2"}));

    отменить = true;
    m_chooser.choose(файл(планТочек()));
    // Cancelling the choice makes the import return false, and the table keeps the 4 rows of the
    // first import.
    EXPECT_FALSE(ИмпортТочекИзВыписки(окно, экземпляр, {"ОУТочкиЗемУч", 1, 2, 3, 4}, false, m_insertOptions));
    // Two entries prove that the second import also got as far as the dialog, so its false result
    // comes from the cancel and not from an earlier stop.
    EXPECT_EQ(driver.kinds(), (QStringList{"FrmInput", "FrmInput"}));
    EXPECT_EQ(таблица("ОУТочкиЗемУч").rows(), 4);
}

}  // namespace
