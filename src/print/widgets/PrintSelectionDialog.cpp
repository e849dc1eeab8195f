/*
 * Offers one of three kinds of items to tick and, on OK, writes the ticks to the place that
 * belongs to that kind. Загрузить picks the kind from the program-wide flags and keeps it in
 * m_mode, and подтвердить switches on it, so reading and writing agree. The first showing calls
 * Загрузить, hence the opener must set its input before that.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "print/widgets/PrintSelectionDialog.h"

#include "app/Globals.h"
#include "model/XmlVersion.h"
#include "platform/SettingsStore.h"
#include "print/widgets/PrintDialogs.h"

PrintSelectionDialog::PrintSelectionDialog(PlanDocument& план, QWidget* parent)
    : CheckListDialog(Размеры{}, QStringLiteral("Выберите разделы для печати"), parent), m_plan(план) {
    setObjectName(QStringLiteral("frmUrDial"));
    m_empty = new QCheckBox(QStringLiteral("Печатать пустые листы"), this);
    m_empty->setObjectName(QStringLiteral("Check1"));
    m_empty->setGeometry(ИзТвипов(120), ИзТвипов(6480), ИзТвипов(3495), ИзТвипов(255));
    // Only the sheets use brings the box back.
    m_empty->hide();
}

void PrintSelectionDialog::Загрузить() {
    m_loaded = true;
    // The import flag is tested first and wins over selectGraph, so openers of the other uses have
    // to clear it, as ВыбратьРазделыДляПечати does.
    if (РежимИмпортаГКН) {
        m_mode = Режим::Участки;
        setWindowTitle(QStringLiteral("Импорт ГКН"));
        рамка()->setTitle(QStringLiteral("Выберите участки, которые необходимо импортировать:"));
        ЗаполнитьСписок(ПунктыУчастков(СписокУчастковГКН));
    } else if (selectGraph) {
        m_mode = Режим::Листы;
        рамка()->setTitle(QStringLiteral("Выберите листы чертежа для печати:"));
        ЗаполнитьСписок(ПунктыЛистов(razd, iKolGr));
        m_empty->show();
        m_empty->setChecked(SettingsStore::value("User", "isPust", QStringLiteral("0")) == QStringLiteral("1"));
        // The buttons go to a row below the box, and the dialog grows by a button's height.
        РасположитьКнопки(6480 + 255 + 100);
        // The box ends at 6480 + 255 = 6735 twips and the buttons start 100 lower, at 6835; the
        // height grows by 365.
        УстановитьВысоту(высотаВТвипах() + 315 + 50);
    } else {
        m_mode = Режим::Разделы;
        ЗаполнитьСписок(ПунктыРазделовПечати(m_plan, ВерсияXML()));
    }
    ПоЦентруЭкрана(this);
}

void PrintSelectionDialog::showEvent(QShowEvent* event) {
    // A show event can come more than once, and a second load would replace the user's ticks.
    if (!m_loaded)
        Загрузить();
    CheckListDialog::showEvent(event);
}

bool PrintSelectionDialog::подтвердить() {
    const QList<ПунктОтметки> items = пункты();
    switch (m_mode) {
    case Режим::Участки:
        СписокУчастковГКН = ВыбранныеУчастки(items);
        break;
    case Режим::Листы:
        ВыбранныеЛисты = ОтметкиЛистов(items);
        // Stored as "1" or "0", the form Загрузить compares with when the dialog is next opened.
        SettingsStore::setValue("User", "isPust", m_empty->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        ПечататьПустыеЛисты = m_empty->isChecked();
        break;
    case Режим::Разделы:
        // The only use that sets m_changed; after the other two выборИзменен() stays false.
        m_changed = ЗаписатьВыборРазделов(m_plan, items);
        break;
    }
    return true;
}

bool ВыбратьРазделыДляПечати(PlanDocument& план, QWidget* parent) {
    РежимИмпортаГКН = false;
    PrintSelectionDialog dialog(план, parent);
    return dialog.exec() == QDialog::Accepted;
}
