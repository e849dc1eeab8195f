/*
 * Builds the import options dialog and links its widgets to the choice model. The constructor
 * creates all the controls, then rearranges them for parts, objects, buildings or the graphic
 * section. Clicks go to the model first, and the boxes are then redrawn from its marks, so the
 * model holds the truth. A guard flag keeps these programmatic changes from being taken for
 * clicks. On OK the options are handed to the model, which may refuse them with a message.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "extractimport/widgets/ChoiceDialog.h"

#include "app/ShellServices.h"
#include "extractimport/run/ImportRun.h"
#include "plan/PlanEnvironment.h"
#include "platform/Prompter.h"

namespace {

// Places and sizes as designed, in twips, at 12 twips to a pixel (the design's proportions at a
// size that holds the captions in the desktop's font); a caption never gets less than it needs.
int px(int twips) { return twips / 12; }

// Check boxes, radio buttons and labels may grow to their size hint; push buttons and other
// widgets keep the designed width, which is what the two casts tell apart.
void place(QWidget* w, int left, int top, int width, int height) {
    const bool caption = qobject_cast<QAbstractButton*>(w) ? !qobject_cast<QPushButton*>(w) : bool(qobject_cast<QLabel*>(w));
    w->setGeometry(px(left), px(top), caption ? std::max(px(width), w->sizeHint().width()) : px(width), px(height));
}

}  // namespace

ChoiceDialog::ChoiceDialog(ImportRun& run, QWidget* parent) : QDialog(parent), m_run(run), m_model(run) {
    setWindowTitle(QStringLiteral("Параметры импорта"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Cleared at the start because closing the window from its title bar does not pass through
    // rejectedByUser.
    m_run.ДиалогПодтвержден = false;
    const bool parts = m_model.режимЧастей();
    const bool graphic = m_run.ИмпортВГрафическийРаздел;
    const bool buildings = !parts && m_run.ИмпортВыборОКС;
    const int n = m_model.size();
    // From ВСтолбце entries on, the dialog takes the wide form: 5610 twips give 467 pixels,
    // against 343 for 4125.
    const int width = n < МодельВыбора::ВСтолбце ? 4125 : 5610;

    m_listFrame = new QGroupBox(QStringLiteral("Выбор ЗУ"), this);
    place(m_listFrame, 40, 0, width - 150, 5775);
    // Held until the layout is finished, so that presetting the separate tabs box below does not
    // run its click handler.
    m_guard = true;
    for (int i = 0; i < n; ++i) {
        auto* box = new QCheckBox(m_model.элементы()[static_cast<size_t>(i)].подпись, m_listFrame);
        // The mark is set before the signal is connected, so the initial state is not reported as
        // a click.
        box->setChecked(m_model.элементы()[static_cast<size_t>(i)].отмечен);
        box->hide();
        connect(box, &QCheckBox::toggled, this, [this, i] { entryClicked(i); });
        m_boxes.push_back(box);
    }
    m_back = new QPushButton(QStringLiteral("<"), this);
    place(m_back, 40, 5880, 375, 375);
    m_markAll = new QPushButton(QStringLiteral("+"), this);
    place(m_markAll, 490, 5880, 375, 375);
    m_markAll->setToolTip(QStringLiteral("Отметить все"));
    m_clearAll = new QPushButton(QStringLiteral("--"), this);
    place(m_clearAll, 960, 5880, 375, 375);
    m_clearAll->setToolTip(QStringLiteral("Отметить все"));
    m_forward = new QPushButton(QStringLiteral(">"), this);
    place(m_forward, 40 + width - 150 - 375 - 20, 5880, 375, 375);
    m_back->setEnabled(m_model.листаниеДоступно());
    m_forward->setEnabled(m_model.листаниеДоступно());
    connect(m_back, &QPushButton::clicked, this, [this] {
        m_model.назад();
        layoutPage();
    });
    connect(m_forward, &QPushButton::clicked, this, [this] {
        m_model.вперед();
        layoutPage();
    });
    connect(m_markAll, &QPushButton::clicked, this, [this] {
        m_model.отметитьВсе();
        showMarks();
    });
    connect(m_clearAll, &QPushButton::clicked, this, [this] {
        m_model.снятьВсе();
        showMarks();
    });

    m_partsFrame = new QGroupBox(QStringLiteral("Импорт частей ЗУ"), this);
    place(m_partsFrame, 40, 6360, width - 150, 975);
    const char* optionTexts[] = {"Все части ЗУ", "Выбрать части ЗУ", "Импорт без частей ЗУ"};
    const int optionPlaces[][2] = {{240, 240}, {2040, 240}, {240, 600}};
    for (int k = 0; k < 3; ++k) {
        auto* option = new QRadioButton(QString::fromUtf8(optionTexts[k]), m_partsFrame);
        place(option, optionPlaces[k][0], optionPlaces[k][1], 1800, 300);
        m_options.push_back(option);
    }
    // Importing without parts is the default, and the only choice left enabled when the run offers
    // no parts.
    m_options[2]->setChecked(true);
    m_options[0]->setEnabled(m_run.ИмпортЧастиПредложены);
    m_options[1]->setEnabled(m_run.ИмпортЧастиПредложены);

    m_separateTabsBox = new QCheckBox(QStringLiteral("Импорт ЗУ на разные вкладки"), this);
    place(m_separateTabsBox, 120, 7440, 3615, 255);
    m_coordinatesBox = new QCheckBox(QStringLiteral("Импорт координат участка"), this);
    place(m_coordinatesBox, 120, 7800, 3495, 255);
    m_coordinatesBox->setChecked(true);
    m_mainParcelLabel = new QLabel(QStringLiteral("Основной участок "), this);
    place(m_mainParcelLabel, 120, 8160, 1575, 255);
    m_mainParcel = new QComboBox(this);
    place(m_mainParcel, 1800, 8160, 2175, 315);
    // The main parcel list stays hidden and disabled unless the object mode below brings it up.
    m_mainParcelLabel->hide();
    m_mainParcel->hide();
    m_mainParcel->setEnabled(false);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_help = new QPushButton(QStringLiteral("Помощь"), this);
    connect(m_ok, &QPushButton::clicked, this, &ChoiceDialog::accepted);
    connect(m_cancel, &QPushButton::clicked, this, &ChoiceDialog::rejectedByUser);
    connect(m_help, &QPushButton::clicked, this,
            [this] { ОткрытьРуководство(m_run.окно().среда().ВерсияXML(), QStringLiteral("Import")); });
    connect(m_separateTabsBox, &QCheckBox::toggled, this, [this] {
        if (!m_guard)
            separateTabsClicked();
    });

    // The top of the button row in twips for the full layout; modes that hide controls move it up,
    // and the dialog height follows from it.
    int buttonsTop = 8520;
    if (parts) {
        m_listFrame->setTitle(m_run.ИмпортВыборСоставаЕЗП
                               ? QStringLiteral("Выбор ЗУ, входящих в состав ") + m_run.ИмпортКадастровыйНомер + u':'
                               : QStringLiteral("Выбор ЧЗУ (") + m_run.ИмпортКадастровыйНомер + QStringLiteral("):"));
        m_partsFrame->hide();
        m_separateTabsBox->hide();
        m_coordinatesBox->hide();
        buttonsTop = 6480;
    } else {
        m_separateTabsBox->setChecked(!graphic);
        if (graphic) {
            buttonsTop = 8160;
        } else {
            // The entry's index is stored as item data, which selectInCombo searches and accepted
            // reads back.
            for (int i = 0; i < n; ++i)
                m_mainParcel->addItem(m_model.элементы()[static_cast<size_t>(i)].подпись, i);
            // Qt selects the first item added to an empty combo box; this removes that selection,
            // so no main parcel is preset.
            m_mainParcel->setCurrentIndex(-1);
            m_mainParcelLabel->show();
            m_mainParcel->show();
            m_mainParcel->setEnabled(!m_separateTabsBox->isChecked());
        }
        // Comes after the graphic case on purpose: for buildings its button position replaces the
        // one set there, and the main parcel controls shown above are hidden again.
        if (buildings) {
            m_listFrame->setTitle(QStringLiteral("Выбор ОКС"));
            m_partsFrame->hide();
            m_separateTabsBox->setText(QStringLiteral("Импорт ОКС на разные вкладки"));
            place(m_separateTabsBox, 120, 6360, 3615, 255);
            m_coordinatesBox->setText(QStringLiteral("Импорт координат ОКС"));
            place(m_coordinatesBox, 120, 6665, 3495, 255);
            m_mainParcelLabel->hide();
            m_mainParcel->hide();
            buttonsTop = 6970;
        }
    }
    place(m_ok, 120, buttonsTop, 1215, 315);
    place(m_cancel, 1440, buttonsTop, 1215, 315);
    place(m_help, 2760, buttonsTop, 1215, 315);
    layoutPage();
    // Released before the tab check below, so unticking the box there does run
    // separateTabsClicked, which enables the main parcel list and selects the first marked entry.
    m_guard = false;
    if (m_run.окно().ключВкладки() == u"СхемаКПТ") {
        m_separateTabsBox->setChecked(false);
        m_separateTabsBox->setEnabled(false);
    }
    // With buttons at 8520 the height is 8955 twips, or 746 pixels.
    setFixedSize(px(width), px(buttonsTop + 315 + 120));
}

void ChoiceDialog::layoutPage() {
    // All boxes exist from the start, so a page change only hides them all and places the visible
    // ones.
    for (QCheckBox* box : m_boxes)
        box->hide();
    const std::vector<int> shown = m_model.видимые();
    for (size_t k = 0; k < shown.size(); ++k) {
        QCheckBox* box = m_boxes[static_cast<size_t>(shown[k])];
        // The position counts within the page, not the whole list. With 15 to a column, k = 17
        // goes to the second column, third row: 2880 and 960 twips, or 240 and 80 pixels.
        const int left = k < static_cast<size_t>(МодельВыбора::ВСтолбце) ? 240 : 2880;
        place(box, left, 240 + 360 * static_cast<int>(k % МодельВыбора::ВСтолбце), 2535, 375);
        box->show();
    }
}

void ChoiceDialog::showMarks() {
    // setChecked emits toggled, which would lead back into entryClicked and the model for every
    // changed box. The earlier value is restored rather than false, so a caller already holding
    // the guard keeps it.
    const bool guard = m_guard;
    m_guard = true;
    for (int i = 0; i < m_model.size(); ++i)
        m_boxes[static_cast<size_t>(i)]->setChecked(m_model.элементы()[static_cast<size_t>(i)].отмечен);
    m_guard = guard;
}

void ChoiceDialog::selectInCombo(int position) {
    if (position < 0)
        return;
    // A position without an item, as in the modes that leave the list unfilled, changes nothing.
    const int item = m_mainParcel->findData(position);
    if (item >= 0)
        m_mainParcel->setCurrentIndex(item);
}

void ChoiceDialog::entryClicked(int i) {
    if (m_guard)
        return;
    // One click may alter other marks in the model, so all boxes are refreshed, and the returned
    // position is offered to the main parcel list.
    const int first = m_model.щелчок(i, m_boxes[static_cast<size_t>(i)]->isChecked());
    showMarks();
    selectInCombo(first);
}

void ChoiceDialog::separateTabsClicked() {
    // A main parcel can be chosen only when the objects share a tab; on switching to that, the
    // first marked entry is proposed.
    m_mainParcel->setEnabled(!m_separateTabsBox->isChecked());
    if (!m_separateTabsBox->isChecked())
        selectInCombo(m_model.первыйОтмеченный());
}

void ChoiceDialog::accepted() {
    // Hidden controls are read too. In part mode they still hold their initial state: separate
    // tabs off, parts option 2, main parcel -1, coordinates on.
    МодельВыбора::Параметры p;
    p.разныеВкладки = m_separateTabsBox->isChecked();
    p.режимЧастей = m_options[0]->isChecked() ? 0 : m_options[1]->isChecked() ? 1 : 2;
    p.основной = m_mainParcel->currentIndex() >= 0 ? m_mainParcel->currentData().toInt() : -1;
    p.координаты = m_coordinatesBox->isChecked();
    const QString refusal = m_model.принять(m_run, p);
    // A refusal keeps the dialog open with its marks, so the user can correct the choice.
    if (!refusal.isEmpty()) {
        prompter().message(refusal, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    accept();
}

void ChoiceDialog::rejectedByUser() {
    m_run.ДиалогПодтвержден = false;
    reject();
}

void ПоказатьДиалогВыбора(ImportRun& run, QWidget* parent) {
    ChoiceDialog dialog(run, parent);
    // The result code is ignored; the outcome is left in the run.
    dialog.exec();
}
