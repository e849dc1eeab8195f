#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QInputDialog>
#include <QPushButton>
#include <QTimer>

#include "import/widgets/DefaultStylesDialog.h"

#include "drawing/StyleCommands.h"
#include "geometry/InsertOptions.h"
#include "support/DialogDriver.h"
#include "support/GridOnScreen.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

namespace {
namespace default_styles_test {

// The four defaults as one list.
QStringList стили() {
    const СтилиТочекПоУмолчанию& с = стилиТочекПоУмолчанию();
    return {с.ЗнакТочкиПоУмолчанию, с.ЦветТочкиПоУмолчанию, с.СтильЛинииПоУмолчанию, с.ЦветЛинииПоУмолчанию};
}

}  // namespace default_styles_test

// "Импорт сведений" answered as the engineer does: an item chosen from a combo, the window it
// opens answered, then OK or Отмена. Table of cases: the combo, the item, the answer to the
// colour dialog or the prompt ("" cancels it), the button, the defaults and the width after.
TEST(DefaultStylesDialogChoices, PaletteWidthRadiusAndCancel) {
    using namespace default_styles_test;
    struct Case {
        const char* name;
        int combo;
        const char* item;
        const char* answer;  // "" cancels the colour dialog or the prompt; nullptr: none opens
        bool ok;
        QStringList after;
        const char* width;
    };
    const QStringList start{"окружн.", "черный", "0,4", "255"};
    const Case cases[] = {
        {"untouched", 0, nullptr, nullptr, true, start, "0,25"},
        {"pure red", 1, "палитра...", "red", true, {"окружн.", "255", "0,4", "255"}, "0,25"},
        {"palette cancelled", 1, "палитра...", "", true, start, "0,25"},
        {"a width", 2, "другая...", "0,5", true, {"окружн.", "черный", "0,5", "255"}, "0,5"},
        {"width prompt cancelled", 2, "другая...", "", true, start, "0,25"},
        {"a radius", 0, "радиус...", "2", true, {"2", "черный", "0,4", "255"}, "0,25"},
        {"radius cancelled", 0, "радиус...", "", true, start, "0,25"},
        {"Отмена after a change", 3, "красный", nullptr, false, start, "0,25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RealDialogs real;
        ЗапомнитьТолщинуЛинии(QStringLiteral("0,25"));
        стилиТочекПоУмолчанию() = {};
        стилиТочекПоУмолчанию().СтильЛинииПоУмолчанию = "0,4";
        стилиТочекПоУмолчанию().ЦветЛинииПоУмолчанию = "255";
        ОкноСтилейПоУмолчанию window;
        bool confirmed = false;
        modal::Driver watch([&](QWidget* w) {
            if (auto* d = qobject_cast<DefaultStylesDialog*>(w)) {
                QTimer::singleShot(0, d, [d, &c, start] {
                    EXPECT_EQ(d->styleBox(2)->currentText(), start[2]);
                    if (c.item) {
                        d->styleBox(c.combo)->setFocus();
                        EXPECT_TRUE(onscreen::chooseItem(d->styleBox(c.combo), QString::fromUtf8(c.item)));
                    }
                    // Once the choice's own windows (the list, a colour or a width) are gone.
                    modal::when(
                        d, [d] { return QApplication::activeModalWidget() == d && !QApplication::activePopupWidget(); },
                        [d, &c] {
                            if (QString(c.name) == "a width")
                                Снимок(d, "frmXMLDial-width");
                            QTest::mouseClick(c.ok ? d->okButton() : d->cancelButton(), Qt::LeftButton);
                        });
                });
                return false;
            }
            if (auto* colours = qobject_cast<QColorDialog*>(w)) {
                if (QString(c.answer).isEmpty())
                    return modal::click(modal::buttonOfRole(w, QDialogButtonBox::RejectRole));
                colours->setCurrentColor(QColor(255, 0, 0));
                return modal::click(modal::buttonOfRole(w, QDialogButtonBox::AcceptRole));
            }
            if (qobject_cast<QInputDialog*>(w)) {
                if (QString(c.answer).isEmpty())
                    return modal::click(modal::buttonOfRole(w, QDialogButtonBox::RejectRole));
                return modal::typeAndAccept(w, QString::fromUtf8(c.answer));
            }
            return false;
        });
        confirmed = window.Показать();
        EXPECT_EQ(confirmed, c.ok);
        EXPECT_EQ(стили(), c.after);
        EXPECT_EQ(ТолщинаЛинии(), c.width);
    }
    стилиТочекПоУмолчанию() = {};
}

}  // namespace
