/*
 * Builds and runs two fixed-size dialogs in which the user ticks what an import should take. Each
 * dialog keeps a model made from the caller's choice: ticks, tabs and page buttons change the
 * model, and the widgets are then redrawn from it. A box's index in its panel is also the index of
 * its entry in the model, and the handlers depend on that. The caller's objects are handed to the
 * model's принять on OK, while the cancel button only rejects the dialog.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <functional>

#include "extractimport/widgets/ZoneChoiceDialog.h"

#include "app/ShellServices.h"
#include "plan/CurrentDescriptions.h"
#include "platform/Prompter.h"

namespace {

// Places and sizes as designed, in twips, at 12 twips to a pixel; a caption never gets less
// than it needs.
int zonePx(int twips) { return twips / 12; }

// Integer division cuts sizes to whole pixels, so 375 twips give 31. A check box or label is
// widened to its size hint when the designed width is too small, so its text is not clipped.
void placeZoneControl(QWidget* w, int left, int top, int width, int height) {
    const bool caption = qobject_cast<QCheckBox*>(w) || qobject_cast<QLabel*>(w);
    w->setGeometry(zonePx(left), zonePx(top), caption ? std::max(zonePx(width), w->sizeHint().width()) : zonePx(width),
                   zonePx(height));
}

const QString нетДанных = QStringLiteral("Нет данных в файле XML.");

// A frame with one box per label and the four buttons at `top`, at the lefts given.
ПанельОтметок создатьПанель(QWidget* parent, const QString& title, const int frame[4], int count,
                            const std::function<QString(int)>& label, int top, const int lefts[4]) {
    // The label and the boxes are children of the frame, so their positions count from its corner.
    // The four buttons are children of `parent` and take positions in the dialog.
    ПанельОтметок p;
    p.frame = new QGroupBox(title, parent);
    placeZoneControl(p.frame, frame[0], frame[1], frame[2], frame[3]);
    p.empty = new QLabel(нетДанных, p.frame);
    p.empty->setWordWrap(true);
    p.empty->setGeometry(zonePx(240), zonePx(360), zonePx(5055), zonePx(855));
    // Decided once from the count at build time; turning pages or changing tabs does not touch it.
    p.empty->setVisible(count == 0);
    for (int i = 0; i < count; ++i) {
        auto* box = new QCheckBox(label(i), p.frame);
        // Ticked before the caller connects `toggled`, so the model is not told; the two agree
        // only if the model also starts with its entries marked. The box stays hidden until
        // разложить puts it on a page.
        box->setChecked(true);
        box->hide();
        p.boxes.push_back(box);
    }
    const char* texts[4] = {"<", "+", "--", ">"};
    // The addresses of the fields let one loop create the four buttons; `texts`, `buttons` and
    // `lefts` must keep the same order.
    QPushButton** buttons[4] = {&p.back, &p.markAll, &p.clearAll, &p.forward};
    for (int k = 0; k < 4; ++k) {
        *buttons[k] = new QPushButton(QString::fromUtf8(texts[k]), parent);
        placeZoneControl(*buttons[k], lefts[k], top, 375, 375);
        // Enter stays with OK when the focus rests on a button of a list; a list with nothing in
        // it has nothing to mark.
        (*buttons[k])->setAutoDefault(false);
        (*buttons[k])->setEnabled(count > 0);
    }
    p.markAll->setToolTip(QStringLiteral("Отметить все"));
    p.clearAll->setToolTip(QStringLiteral("Отметить все"));
    return p;
}

// The boxes of `shown` in the two columns of 7, every other box hidden.
void разложить(ПанельОтметок& p, const std::vector<int>& shown) {
    // The boxes of the previous page would otherwise stay on top of the new ones. Hiding a box
    // does not change its tick, so marks survive paging.
    for (QCheckBox* box : p.boxes)
        box->hide();
    for (size_t k = 0; k < shown.size(); ++k) {
        // `shown` holds box indices, while k is the place on the page. With 7 to a column, k = 9
        // goes to the right column, row 2, at 240 + 720 = 960 twips, which is 80 pixels.
        QCheckBox* box = p.boxes[static_cast<size_t>(shown[k])];
        const int left = k < static_cast<size_t>(СписокОтметок::ВСтолбце) ? 240 : 2880;
        placeZoneControl(box, left, 240 + 360 * static_cast<int>(k % СписокОтметок::ВСтолбце), 2535, 375);
        box->show();
    }
}

struct КнопкиФормы {
    QPushButton* ok;
    QPushButton* cancel;
};

// Cancel and help behave alike in both dialogs and are connected here. OK is left to the caller,
// because it has to pass through that dialog's model before closing.
КнопкиФормы кнопкиФормы(QDialog* d, int left, int top) {
    auto* ok = new QPushButton(QStringLiteral("OK"), d);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), d);
    auto* help = new QPushButton(QStringLiteral("Помощь"), d);
    placeZoneControl(ok, left, top, 1215, 315);
    placeZoneControl(cancel, left + 1320, top, 1215, 315);
    placeZoneControl(help, left + 2640, top, 1215, 315);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    // The version is read at the click, so the manual opens for the descriptions current at that
    // moment.
    QObject::connect(help, &QPushButton::clicked, d, [] { ОткрытьРуководство(currentDescriptions().ВерсияXML(), QStringLiteral("Import")); });
    return {ok, cancel};
}

}  // namespace

ZoneChoiceDialog::ZoneChoiceDialog(ВыборЗон& choice, int tabCount, QWidget* parent)
    : QDialog(parent), m_choice(choice), m_tabs(tabCount), m_model(choice) {
    setWindowTitle(QStringLiteral("Параметры импорта КПТ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Cleared at opening, so a true value left from an earlier run is not taken for a confirmation
    // when this dialog is cancelled.
    m_choice.ДиалогПодтвержден = false;

    m_block = new QCheckBox(QStringLiteral("Импортировать границы кадастрового квартала"), this);
    placeZoneControl(m_block, 120, 0, 4935, 495);
    // The starting state is set before `toggled` is connected, so it is not sent back to the model
    // it came from.
    m_block->setChecked(m_model.квартал());
    m_block->setEnabled(m_model.кварталДоступен());
    connect(m_block, &QCheckBox::toggled, this, [this](bool on) { m_model.установитьКвартал(on); });

    const int frames[2][4] = {{120, 480, 5460, 2895}, {5640, 480, 5460, 2895}};
    const int lefts[2][4] = {{120, 570, 1035, 5160}, {5640, 6090, 6555, 10680}};
    const QString titles[2] = {QStringLiteral("Границ субъектов:"), QStringLiteral("Зоны:")};
    for (int k = 0; k < 2; ++k) {
        СписокОтметок& l = list(k);
        // The label function holds `l` by reference and is used only during this call. The
        // handlers below outlive the loop, so they capture k and fetch the list again.
        m_panels[static_cast<size_t>(k)] =
            создатьПанель(this, titles[k], frames[k], l.size(), [&l](int i) { return l.подпись(i); }, 3480, lefts[k]);
        ПанельОтметок& p = m_panels[static_cast<size_t>(k)];
        for (int i = 0; i < l.size(); ++i)
            connect(p.boxes[static_cast<size_t>(i)], &QCheckBox::toggled, this,
                    [this, k, i](bool on) { list(k).отметить(i, on); });
        // Replaces the state set by создатьПанель, which only checks that the list has entries;
        // whether there are pages to turn is the model's decision.
        p.back->setEnabled(l.листаниеДоступно());
        p.forward->setEnabled(l.листаниеДоступно());
        connect(p.back, &QPushButton::clicked, this, [this, k] {
            list(k).назад();
            layoutPage(k);
        });
        connect(p.forward, &QPushButton::clicked, this, [this, k] {
            list(k).вперед();
            layoutPage(k);
        });
        connect(p.markAll, &QPushButton::clicked, this, [this, k] {
            list(k).отметитьВсе();
            showMarks(k);
        });
        connect(p.clearAll, &QPushButton::clicked, this, [this, k] {
            list(k).снятьВсе();
            showMarks(k);
        });
        layoutPage(k);
    }
    const КнопкиФормы buttons = кнопкиФормы(this, 7200, 4080);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &ZoneChoiceDialog::accepted);
    // The height is the top of the bottom buttons plus their height and a margin: 4545 twips, or
    // 378 pixels.
    setFixedSize(zonePx(11280), zonePx(4080 + 315 + 150));
}

void ZoneChoiceDialog::layoutPage(int k) { разложить(m_panels[static_cast<size_t>(k)], list(k).видимые()); }

// Copies the model's marks into the boxes after a bulk change. Signals are blocked because the
// model already has these marks; otherwise each box that changed would call отметить again.
void ZoneChoiceDialog::showMarks(int k) {
    ПанельОтметок& p = m_panels[static_cast<size_t>(k)];
    for (int i = 0; i < list(k).size(); ++i) {
        QCheckBox* box = p.boxes[static_cast<size_t>(i)];
        const QSignalBlocker blocker(box);
        box->setChecked(list(k).отмечен(i));
    }
}

// Hides the QDialog signal of the same name. Closing still goes through accept(), which emits that
// signal. A refusal text from the model keeps the dialog open so that the user can correct the
// choice.
void ZoneChoiceDialog::accepted() {
    const QString refusal = m_model.принять(m_choice, m_tabs);
    if (!refusal.isEmpty()) {
        prompter().message(refusal, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    accept();
}

UkrainianChoiceDialog::UkrainianChoiceDialog(ВыборЗон& choice, СписокУчастковУкраины& parcels, QWidget* parent)
    : QDialog(parent), m_choice(choice), m_list(parcels), m_model(choice, parcels) {
    setWindowTitle(QStringLiteral("Параметры импорта сведений"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_choice.ДиалогПодтвержден = false;

    m_all = new QCheckBox(QStringLiteral("Импортировать все точки"), this);
    placeZoneControl(m_all, 120, 120, 10095, 255);
    m_all->setChecked(true);

    const int zoneFrame[4] = {120, 480, 5460, 3615};
    const int zoneLefts[4] = {120, 570, 1035, 5160};
    СписокОтметок& zones = m_model.зоны();
    m_zones = создатьПанель(this, QStringLiteral("Территориальные зоны:"), zoneFrame, zones.size(),
                            [&zones](int i) { return zones.подпись(i); }, 4200, zoneLefts);
    for (int i = 0; i < zones.size(); ++i)
        connect(m_zones.boxes[static_cast<size_t>(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { m_model.зоны().отметить(i, on); });
    m_zones.back->setEnabled(zones.листаниеДоступно());
    m_zones.forward->setEnabled(zones.листаниеДоступно());
    connect(m_zones.back, &QPushButton::clicked, this, [this] {
        m_model.зоны().назад();
        layoutZones();
    });
    connect(m_zones.forward, &QPushButton::clicked, this, [this] {
        m_model.зоны().вперед();
        layoutZones();
    });
    // Changes the model first and then reads every mark back with signals blocked, so the boxes
    // show what the model holds. The lambda captures only `this`, so copying it into both
    // connections is harmless.
    auto markZones = [this](bool on) {
        on ? m_model.зоны().отметитьВсе() : m_model.зоны().снятьВсе();
        for (int i = 0; i < m_model.зоны().size(); ++i) {
            const QSignalBlocker blocker(m_zones.boxes[static_cast<size_t>(i)]);
            m_zones.boxes[static_cast<size_t>(i)]->setChecked(m_model.зоны().отмечен(i));
        }
    };
    connect(m_zones.markAll, &QPushButton::clicked, this, [markZones] { markZones(true); });
    connect(m_zones.clearAll, &QPushButton::clicked, this, [markZones] { markZones(false); });

    m_tabBar = new QTabBar(this);
    m_tabBar->setGeometry(zonePx(5640), zonePx(480), zonePx(5580), zonePx(360));
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    for (const МодельВыбораЗонУкраина::Вкладка& t : m_model.вкладки())
        m_tabBar->addTab(t.подпись);
    // With no tabs in the model, one blank tab keeps the bar from standing empty.
    if (m_model.вкладки().empty())
        m_tabBar->addTab(QString());
    const int parcelFrame[4] = {5760, 840, 5340, 3135};
    const int parcelLefts[4] = {5640, 6090, 6555, 10800};
    m_parcels = создатьПанель(this, QStringLiteral("Участки:"), parcelFrame, m_model.числоУчастков(),
                              [this](int i) { return m_model.подписьУчастка(i); }, 4200, parcelLefts);
    // The boxes are made once and a tab change only lays them out again, so i numbers the parcels
    // across the tabs, not within one.
    for (int i = 0; i < m_model.числоУчастков(); ++i)
        connect(m_parcels.boxes[static_cast<size_t>(i)], &QCheckBox::toggled, this,
                [this, i](bool on) { m_model.отметитьУчасток(i, on); });
    m_parcels.back->setEnabled(m_model.листаниеУчастковДоступно());
    m_parcels.forward->setEnabled(m_model.листаниеУчастковДоступно());
    connect(m_parcels.back, &QPushButton::clicked, this, [this] {
        m_model.назадУчастки();
        layoutParcels();
    });
    connect(m_parcels.forward, &QPushButton::clicked, this, [this] {
        m_model.впередУчастки();
        layoutParcels();
    });
    auto markParcels = [this](bool on) {
        m_model.отметитьВсеУчастки(on);
        for (int i = 0; i < m_model.числоУчастков(); ++i) {
            const QSignalBlocker blocker(m_parcels.boxes[static_cast<size_t>(i)]);
            m_parcels.boxes[static_cast<size_t>(i)]->setChecked(m_model.участокОтмечен(i));
        }
    };
    connect(m_parcels.markAll, &QPushButton::clicked, this, [markParcels] { markParcels(true); });
    connect(m_parcels.clearAll, &QPushButton::clicked, this, [markParcels] { markParcels(false); });
    // Connected after the tabs are added: the first addTab makes that tab current and emits
    // `currentChanged`, which would otherwise reach the model and lay out a panel not yet built.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int t) {
        m_model.выбратьВкладку(t);
        layoutParcels();
    });
    // The model must be updated first, since showEnabled asks it whether marks are available.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        m_model.установитьВсеТочки(on);
        showEnabled();
    });

    const КнопкиФормы buttons = кнопкиФормы(this, 7320, 4800);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &UkrainianChoiceDialog::accepted);
    // The boxes are still hidden at this point; these calls show the first page of each list and
    // bring the enabled state in line with the model.
    layoutZones();
    layoutParcels();
    showEnabled();
    setFixedSize(zonePx(11400), zonePx(4800 + 315 + 150));
}

void UkrainianChoiceDialog::layoutZones() { разложить(m_zones, m_model.зоны().видимые()); }

void UkrainianChoiceDialog::layoutParcels() { разложить(m_parcels, m_model.видимыеУчастки()); }

// Switches the boxes and the "+" and "--" buttons but leaves "<" and ">" alone, so pages can still
// be turned while marking is off. Ticks are kept, and a panel without boxes keeps its mark buttons
// disabled.
void UkrainianChoiceDialog::showEnabled() {
    const bool on = m_model.отметкиДоступны();
    for (ПанельОтметок* p : {&m_zones, &m_parcels}) {
        for (QCheckBox* box : p->boxes)
            box->setEnabled(on);
        p->markAll->setEnabled(on && !p->boxes.empty());
        p->clearAll->setEnabled(on && !p->boxes.empty());
    }
}

// There is no refusal here: once the model has taken the choice and the parcel list, the dialog
// closes.
void UkrainianChoiceDialog::accepted() {
    m_model.принять(m_choice, m_list);
    accept();
}

// The result of exec() is not passed on, so the caller learns the outcome from `выбор`, which the
// dialog holds by reference while it runs.
void ОкноВыбораЗон::ПоказатьГраницыЗоны(ВыборЗон& выбор, int числоВкладок) {
    ZoneChoiceDialog dialog(выбор, числоВкладок, m_parent);
    dialog.exec();
}

void ОкноВыбораЗон::ПоказатьЗоныУкраина(ВыборЗон& выбор, СписокУчастковУкраины& участки) {
    UkrainianChoiceDialog dialog(выбор, участки, m_parent);
    dialog.exec();
}
