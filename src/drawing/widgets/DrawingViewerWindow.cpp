/*
 * Shows a section's drawing in a dialog and turns mouse, wheel, keys, scroll bars, buttons and
 * style combos into changes of m_viewer, after which ОбновитьЧертеж draws again. Drawing starts
 * only after загрузить has set ФормаЗагружена. A small drawing is drawn with its labels on the
 * window's thread; a large one gets its first picture from one pool thread and its labels from
 * another, taken in by первыйГотов and подписиГотовы. The scale kept with the picture (m_left to
 * m_bottom) turns pixels into ground coordinates for selecting and panning. While a raster is
 * being inserted, clicks give its control points instead of selecting.
 */
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStringList>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>

#include "drawing/widgets/DrawingViewerWindow.h"

#include "app/Globals.h"
#include "app/widgets/WindowPlacer.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/StyleCommands.h"
#include "drawing/WorkOffThread.h"
#include "drawing/widgets/StyleCombos.h"
#include "model/SectionTable.h"
#include "platform/Prompter.h"

namespace {

// A pool of one thread, kept while the program runs, so that the fonts and glyphs its drawings
// measured and drew stay cached for the next view (a thread of a shared pool starts each time
// with caches of its own, empty, and draws two to three times slower). The application waits for
// it as it ends, as it waits for its own pool. One pool for each `Который`.
template <int Который>
QThreadPool& сохраняемыйПоток() {
    // The pointer is static in a template, so each value of Который has its own pool and thread.
    // The test and the creation below take no lock: the calls must come from one thread.
    static QThreadPool* пул = nullptr;
    if (!пул) {
        пул = new QThreadPool;
        // With one thread the jobs run one after another in the order given, and with an expiry of
        // -1 that thread is not ended when idle, which is what keeps its caches.
        пул->setMaxThreadCount(1);
        пул->setExpiryTimeout(-1);
        // Runs as the application object is destroyed. The wait comes before the deletion so that
        // a job under way ends first; the null lets a later call make a new pool. The lambda needs
        // no capture, since пул is static.
        qAddPostRoutine([] {
            пул->waitForDone();
            delete пул;
            пул = nullptr;
        });
    }
    return *пул;
}

}  // namespace

// The labels placed ahead.
QThreadPool& DrawingViewerWindow::потокПодписей() { return сохраняемыйПоток<0>(); }

// A pool apart from the labels' one: on a single shared thread the first picture would queue
// behind a placement, and the two could not go on at the same time.
QThreadPool& DrawingViewerWindow::потокПервогоЧертежа() { return сохраняемыйПоток<1>(); }

namespace {

// Also a marker: готово compares its line with this text to tell whether there is anything to
// report besides it, so the text must come from here wherever the line is built.
const QString текстГотовоПросмотра = QStringLiteral("Готово.");
const QString текстПодписиРасставляются = QStringLiteral("Идет расстановка подписей...");
const QString текстЧертежСтроится = QStringLiteral("Идет построение чертежа...");

// ключ becomes the action's object name, by which button finds it, so it must match the keys
// written in the code. The face and the tooltip are read as UTF-8, the key as Latin-1.
struct КнопкаПросмотра {
    const char* ключ;
    const char* надпись;
    const char* подсказка;
    bool переключатель;
};

// The toolbar in its order: key, the button's face, tooltip, toggle.
const КнопкаПросмотра кнопкиПросмотра[] = {
    {"keyLarge", "+", "Увеличить масштаб", false},   {"keySmall", "−", "Уменьшить масштаб", false},
    {"keyABC", "Абв", "Отображать подписи", true},    {"keyClose", "Растр ✕", "Удалить растр", false},
    {"keyItalic", "К", "Курсив", true},               {"keyUnder", "Ч", "Подчеркивание", true},
    {"keyMetr", "м", "Расстояние", true},
};

// The status line's third panel: two lines tall whatever it says, so that a longer state never
// takes room from the picture, whose size sets the drawing's scale (a panel growing and shrinking
// with its text zoomed the drawing back and forth, placing its labels anew each time). A text
// longer than two lines ends in «…» (its lists are in the panel's tooltip).
class ПанельСостояния : public QLabel {
public:
    explicit ПанельСостояния(QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        установитьВысоту();
    }

protected:
    // The fixed height is worked out from the font's line spacing and the frame's width, so a new
    // font or style makes the old one wrong.
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            установитьВысоту();
    }
    // Calls QFrame's painting and not QLabel's: the base draws the frame alone, and the text is
    // laid out and drawn here, at most two lines of it. Calling QLabel's would draw the text a
    // second time.
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        const QRect место = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QFontMetrics метрика = fontMetrics();
        QTextLayout строки(text(), font());
        строки.beginLayout();
        int y = (место.height() - 2 * метрика.lineSpacing()) / 2;
        for (int номер = 0; номер < 2; ++номер) {
            // createLine gives an invalid line once the text is used up, so an empty text draws
            // nothing and a short one draws a single line.
            QTextLine строка = строки.createLine();
            if (!строка.isValid())
                break;
            // The width must be set before textLength is asked below: it is what tells the layout
            // where to break the line.
            строка.setLineWidth(место.width());
            // True on the second line when text remains after it. For a text of 120 characters
            // whose second line starts at 50 and holds 45, 95 < 120, so everything from character
            // 50 on is drawn as one elided line.
            const bool последняя = номер == 1 && строка.textStart() + строка.textLength() < text().size();
            if (последняя) {
                const QString остаток = метрика.elidedText(text().mid(строка.textStart()), Qt::ElideRight, место.width());
                // drawText takes the baseline, so the ascent is added; QTextLine::draw in the
                // other branch takes the line's top left corner.
                painter.drawText(QPoint(место.left(), место.top() + y + метрика.ascent()), остаток);
            } else {
                строка.draw(&painter, QPointF(место.left(), место.top() + y));
            }
            y += метрика.lineSpacing();
        }
        строки.endLayout();
    }

private:
    void установитьВысоту() {
        // Two lines, the frame and margin on both sides, and 2 pixels over. With a line spacing of
        // 16, a frame of 1 and no margin this is 36; paintEvent then has 34 inside the frame and
        // starts the first line at (34 - 32) / 2 = 1.
        setFixedHeight(2 * fontMetrics().lineSpacing() + 2 * frameWidth() + 2 * margin() + 2);
    }
};

// ICm1 indexes: 0 point symbol, 1 colour, 2 line type.
constexpr int комбоСимволПросмотра = 0;
constexpr int комбоЦветПросмотра = 1;
constexpr int комбоТипЛинииПросмотра = 2;

}  // namespace

DrawingViewerPicture::DrawingViewerPicture(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves would come only while a button is held, and the coordinate panels
    // would not follow the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintEvent must cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(40, 40);
}

// update only schedules the painting: imageShown is emitted when the image has been taken, before
// it is on the screen. The assignment shares the pixels and does not copy them.
void DrawingViewerPicture::setImage(const QImage& image) {
    m_image = image;
    update();
    emit imageShown();
}

void DrawingViewerPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The image is drawn unscaled from the top left corner and may be smaller than the widget
    // until a picture of the new size comes; the fill covers the rest.
    painter.fillRect(rect(), Qt::white);
    if (!m_image.isNull())
        painter.drawImage(0, 0, m_image);
}

void DrawingViewerPicture::mousePressEvent(QMouseEvent* event) { emit pressed(event->position()); }

// The flag is true for any button held, not the left one alone. DrawingViewerWindow::движение
// joins it with its own record of a press on the picture.
void DrawingViewerPicture::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position(), event->buttons() != Qt::NoButton);
}

void DrawingViewerPicture::mouseReleaseEvent(QMouseEvent* event) { emit released(event->position()); }

void DrawingViewerPicture::resizeEvent(QResizeEvent*) { emit resized(); }

// Builds the widgets but draws nothing: ФормаЗагружена stays false until загрузить succeeds, so
// resizes before that are ignored. The model is reached through the pointer kept in m_открытие, so
// it must outlive the window.
DrawingViewerWindow::DrawingViewerWindow(const ОткрытиеПросмотра& открытие, QWidget* parent)
    : QDialog(parent), m_открытие(открытие), m_viewer(*открытие.модель, РазделЧертеж(открытие.раздел)) {
    m_viewer.вид.ФормаЗагружена = false;
    // The points of the model as opened, before any edit.
    m_снимок = открытие.точкиРисунка;
    // The given points count as those of edit 0, so заданиеВида uses them until послеПравки raises
    // m_правок. With no points given it makes its own copy at the first job.
    m_правокСнимка = 0;
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QStringLiteral("Просмотр чертежа"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    построить();
    // Installed on the application, the filter sees the events of all its widgets, other windows'
    // too, and eventFilter sorts them out. It comes after построить because eventFilter starts by
    // reading m_panels[2].
    qApp->installEventFilter(this);
}

// The filter goes first, so that events sent while the members and the child widgets are being
// destroyed do not come to this window.
DrawingViewerWindow::~DrawingViewerWindow() { qApp->removeEventFilter(this); }

void DrawingViewerWindow::построить() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("Toolbar1"));
    for (const КнопкаПросмотра& к : кнопкиПросмотра) {
        QAction* action = m_toolBar->addAction(QString::fromUtf8(к.надпись));
        action->setObjectName(QString::fromLatin1(к.ключ));
        action->setToolTip(QString::fromUtf8(к.подсказка));
        action->setCheckable(к.переключатель);
    }
    // Frame1: the style combos, 90 twips right of keyMetr.
    auto* frame = new QWidget(m_toolBar);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(6, 0, 0, 0);
    frameLayout->setSpacing(7);
    const int ширины[3] = {170, 130, 170};
    // порядок is the order on the screen, while ширины and m_combos go by combo index: symbol
    // (170), line type (170), colour (130). The object names carry the index too, not the place.
    const int порядок[3] = {комбоСимволПросмотра, комбоТипЛинииПросмотра, комбоЦветПросмотра};
    for (int i : порядок) {
        auto* combo = new QComboBox(frame);
        combo->setObjectName(QStringLiteral("ICm1_%1").arg(i));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setFixedWidth(ширины[i]);
        combo->setIconSize(QSize(32, 14));
        m_combos[i] = combo;
        frameLayout->addWidget(combo);
        // activated and textEdited come from the user only. The setCurrentIndex and setEditText
        // calls of показатьПанель do not raise them, so showing a selection's style is not taken
        // for an edit.
        connect(combo, &QComboBox::activated, this, [this, i](int item) { выборВКомбо(i, item); });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, i](const QString& text) { вводВКомбо(i, text); });
    }
    m_combos[комбоСимволПросмотра]->setToolTip(QStringLiteral("Тип точки"));
    m_combos[комбоТипЛинииПросмотра]->setToolTip(QStringLiteral("Тип линии"));
    m_combos[комбоЦветПросмотра]->setToolTip(QStringLiteral("Цвет"));
    m_toolBar->addWidget(frame);
    layout->addWidget(m_toolBar);

    auto* area = new QGridLayout;
    area->setSpacing(0);
    m_picture = new DrawingViewerPicture(this);
    m_picture->setObjectName(QStringLiteral("Pic1"));
    m_vs = new QScrollBar(Qt::Vertical, this);
    m_vs->setObjectName(QStringLiteral("VS1"));
    m_hs = new QScrollBar(Qt::Horizontal, this);
    m_hs->setObjectName(QStringLiteral("HS1"));
    for (QScrollBar* bar : {m_hs, m_vs}) {
        bar->setRange(-1000, 1000);
        bar->setPageStep(100);
        bar->setSingleStep(10);
        bar->setValue(0);
        bar->setFocusPolicy(Qt::NoFocus);
    }
    area->addWidget(m_picture, 0, 0);
    area->addWidget(m_vs, 0, 1);
    area->addWidget(m_hs, 1, 0);
    layout->addLayout(area, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("SB2"));
    status->setSizeGripEnabled(false);
    const char* подсказки[3] = {"Координата X", "Координата Y", ""};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = i == 2 ? new ПанельСостояния(status) : new QLabel(status);
        m_panels[i]->setObjectName(QStringLiteral("SB2_%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setToolTip(QString::fromUtf8(подсказки[i]));
        if (i < 2)
            m_panels[i]->setMinimumWidth(150);
        status->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    layout->addWidget(status);

    connect(m_picture, &DrawingViewerPicture::pressed, this, &DrawingViewerWindow::нажатие);
    connect(m_picture, &DrawingViewerPicture::moved, this, &DrawingViewerWindow::движение);
    connect(m_picture, &DrawingViewerPicture::released, this, &DrawingViewerWindow::отпускание);
    connect(m_picture, &DrawingViewerPicture::resized, this, &DrawingViewerWindow::ОбновитьЧертеж);
    // Ties a scroll bar to its полоса in the view state, held by reference, which lives as long as
    // m_viewer. The value is written even while m_settingBars is set; the flag holds back the
    // drawing alone, so code that moves both bars draws once, after them.
    auto bar = [this](QScrollBar* sb, ПолосаПрокрутки& полоса) {
        connect(sb, &QScrollBar::valueChanged, this, [this, &полоса](int value) {
            полоса.значение = value;
            if (!m_settingBars)
                ОбновитьЧертеж();
        });
    };
    bar(m_hs, m_viewer.вид.HS1);
    bar(m_vs, m_viewer.вид.VS1);

    connect(button(QStringLiteral("keyLarge")), &QAction::triggered, this, &DrawingViewerWindow::Увеличить);
    connect(button(QStringLiteral("keySmall")), &QAction::triggered, this, &DrawingViewerWindow::Уменьшить);
    connect(button(QStringLiteral("keyABC")), &QAction::triggered, this, [this](bool on) {
        m_viewer.вид.keyABC = on;
        ОбновитьЧертеж();
    });
    connect(button(QStringLiteral("keyClose")), &QAction::triggered, this, &DrawingViewerWindow::удалитьРастр);
    // Connects a button to a setter of the viewer. The setter's result decides whether the click
    // counts as an edit: on false neither the edit number nor the picture changes.
    auto toggle = [this](const char* key, bool (ПросмотрщикЧертежа::*set)(bool)) {
        connect(button(QString::fromLatin1(key)), &QAction::triggered, this, [this, set](bool on) {
            if ((m_viewer.*set)(on))
                послеПравки();
        });
    };
    toggle("keyItalic", &ПросмотрщикЧертежа::УстановитьКурсив);
    toggle("keyUnder", &ПросмотрщикЧертежа::УстановитьПодчеркивание);
    toggle("keyMetr", &ПросмотрщикЧертежа::УстановитьРасстояние);

    resize(700, 397);
}

// Fills the window from m_открытие before it is shown. On false a message has been given or a
// question answered, the window's place is stored and ФормаЗагружена is still false, so nothing
// will be drawn.
bool DrawingViewerWindow::загрузить() {
    СостояниеВида& вид = m_viewer.вид;
    // Insertion needs the raster itself as well as the flag: загрузитьДляВставки and точкаРастра
    // use m_открытие.растр without testing it.
    m_вставка = m_открытие.вставкаРастра && m_открытие.растр;
    m_регистрация.reset();
    вид.ФормаЗагружена = false;
    вид.ВыбраннаяТочка = -1;
    вид.ВыбраннаяЛиния = -1;
    ВосстановитьПоложениеОкна(this, QStringLiteral("View"));
    m_viewer.ЧертежИзменен = false;
    ЗаголовокОкна();
    вид.МасштабВида = 1;
    вид.ЗнаменательПечати = m_открытие.знаменательПечати;
    m_settingBars = true;
    m_hs->setValue(0);
    m_vs->setValue(0);
    m_settingBars = false;
    m_rasterImage = QImage();
    for (QComboBox* combo : m_combos)
        combo->clear();
    ЗаполнитьСимволыТочек(m_combos[комбоСимволПросмотра]);
    ЗаполнитьЦвета(m_combos[комбоЦветПросмотра]);
    ЗаполнитьТипыЛиний(m_combos[комбоТипЛинииПросмотра]);
    for (QComboBox* combo : m_combos)
        combo->setCurrentIndex(0);
    button(QStringLiteral("keyABC"))->setChecked(вид.keyABC);
    ОбновитьПанель();

    // Insertion leaves before the check for points below: its picture is made from the raster, so
    // a drawing with no points yet can still have one placed.
    if (m_вставка)
        return загрузитьДляВставки();
    const bool зарегистрирован = m_открытие.растр && m_открытие.растр->Зарегистрирован;
    if (!ЧертежМожноПоказать(m_открытие.модель->ТочкиЧертежа, зарегистрирован)) {
        prompter().message(QStringLiteral("Просмотр не может быть выполнен, т.к. необходимо минимум 2 точки для расчета "
                                          "масштаба, либо наличие зарегистрированного в этом разделе растрового изображения."),
                           MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        сохранитьПоложение();
        return false;
    }
    if (зарегистрирован) {
        if (!загрузитьРастр()) {
            сохранитьПоложение();
            return false;
        }
    } else {
        button(QStringLiteral("keyClose"))->setEnabled(false);
    }
    if (m_panels[2]->text().isEmpty())
        сказатьГотово();
    подсказкаСостояния();
    // Set last, so that the resizes caused by restoring the window's place draw nothing half
    // loaded. If the window is still hidden, the call below only notes that a picture is due and
    // showEvent makes it.
    вид.ФормаЗагружена = true;
    ОбновитьЧертеж();
    return true;
}

// True means that the window may open, not that there is an image: when the file cannot be read
// and the user agrees to remove the raster, the section's raster is reset, растрУдален is told and
// m_rasterImage stays empty. An answer other than Yes gives false.
bool DrawingViewerWindow::загрузитьРастр() {
    QImageReader reader(ФайлРастраДляЗагрузки(m_открытие.растр->ФайлРастра));
    QImage image = reader.read();
    if (!image.isNull()) {
        m_rasterImage = image;
        сказатьГотово();
        return true;
    }
    const QString ошибка = QString::number(static_cast<int>(reader.error())) + QLatin1Char(' ') + reader.errorString();
    const Answer ответ = prompter().message(QStringLiteral("Произошла ошибка при открытии растра: ") + ошибка +
                                                QStringLiteral(" Удалить растр из раздела?"),
                                            MessageButtons::YesNo, MessageIcon::Warning, НазваниеПрограммы, Answer::No);
    if (ответ != Answer::Yes)
        return false;
    СброситьРастр(*m_открытие.растр);
    if (m_открытие.растрУдален)
        m_открытие.растрУдален();
    сказатьГотово();
    return true;
}

bool DrawingViewerWindow::загрузитьДляВставки() {
    // Labels and styles have no part in insertion. Once the raster is registered, точкаРастра
    // enables keyABC again, and ОбновитьПанель sets the other three by the selection.
    for (const char* key : {"keyItalic", "keyUnder", "keyMetr", "keyABC"})
        button(QString::fromLatin1(key))->setEnabled(false);
    РастрРаздела& растр = *m_открытие.растр;
    QImageReader reader(ФайлРастраДляЗагрузки(растр.ФайлРастра));
    const QImage image = reader.read();
    if (image.isNull()) {
        prompter().message(QStringLiteral("Произошла ошибка при вставке растра. Возможно файл растра не соответствует "
                                          "формату. Ошибка: ") +
                               QString::number(static_cast<int>(reader.error())) + QLatin1Char(' ') + reader.errorString(),
                           MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        сохранитьПоложение();
        return false;
    }
    m_rasterImage = image;
    // The size in pixels is written before the registration is made from this растр.
    растр.ВысотаРастра = std::max(1, image.height());
    растр.ШиринаРастра = std::max(1, image.width());
    m_регистрация.emplace(растр);
    m_регистрация->приВыбореТочки([this] { ОбновитьЧертеж(); });
    m_panels[2]->setText(РегистрацияРастра::Приглашение);
    m_viewer.вид.ФормаЗагружена = true;
    ОбновитьЧертеж();
    return true;
}

// A press and release without a move in raster-insertion mode: a control point.
void DrawingViewerWindow::точкаРастра(QPointF pixel) {
    // Without a usable scale наЗемле returns (0, 0), which would be taken for a real control
    // point. Clicks after the second point are ignored as well.
    if (!m_регистрация || m_регистрация->ЧислоОпорныхТочек() >= 2 || !m_scaleUsable)
        return;
    const QPointF место = наЗемле(pixel);
    switch (m_регистрация->ВыбратьТочку(место.x(), место.y())) {
    case РегистрацияРастра::Итог::Отменена:
        reject();
        return;
    case РегистрацияРастра::Итог::Зарегистрирован:
        *m_открытие.растр = m_регистрация->растр();
        // The result has been copied out above, before reset drops the object it came from. Both
        // members change before the calls below, because the caption, the status line and
        // ОбновитьЧертеж all choose by m_вставка.
        m_вставка = false;
        m_регистрация.reset();
        if (m_открытие.растрЗарегистрирован)
            m_открытие.растрЗарегистрирован(*m_открытие.растр);
        // The window now shows the drawing over the raster: its caption and labels button say so.
        ЗаголовокОкна();
        button(QStringLiteral("keyABC"))->setEnabled(true);
        button(QStringLiteral("keyABC"))->setChecked(m_viewer.вид.keyABC);
        button(QStringLiteral("keyClose"))->setEnabled(true);
        сказатьГотово();
        ОбновитьЧертеж();
        ОбновитьПанель();
        return;
    case РегистрацияРастра::Итог::Продолжить:
        ОбновитьЧертеж();
        return;
    }
}

void DrawingViewerWindow::ЗаголовокОкна() {
    setWindowTitle(ЗаголовокПросмотра(m_открытие.подписьВкладки, m_viewer.ЧертежИзменен, m_вставка));
}

// Every change of the view or the drawing ends here. A window not loaded, without area or hidden
// is not drawn; the first call after showing is put off to the event loop; the first picture of a
// large drawing goes to a worker; anything else is drawn here. A later picture of a large drawing
// comes without the point labels if none are kept for it, and подписиГотовы brings them.
void DrawingViewerWindow::ОбновитьЧертеж() {
    if (!m_viewer.вид.ФормаЗагружена)
        return;
    const QSize size = m_picture->size();
    if (size.isEmpty())
        return;
    // A window not yet shown draws nothing: its picture has the size it had before the window was
    // laid out, and no one sees it (on a large drawing its labels' placement alone took seconds).
    // It draws as it shows, once the window's thread has shown it: the opening and the first
    // picture of a large drawing are two waits, not one.
    m_рисоватьПриПоказе = !isVisible();
    if (m_рисоватьПриПоказе)
        return;
    if (!m_показан) {
        // Requests that come before the timer fires are joined into one drawing, which reads the
        // view as it is by then. With this as the timer's context, a window destroyed meanwhile is
        // not called.
        if (!m_первыйЖдет) {
            m_первыйЖдет = true;
            QTimer::singleShot(0, this, [this] {
                m_первыйЖдет = false;
                m_показан = true;
                ОбновитьЧертеж();
            });
        }
        return;
    }
    // A large drawing is shown at once without its point labels; a worker places them.
    m_впрок.новыйВид();
    // The raster being registered is always drawn on this thread, as is a drawing with fewer
    // points than the limit.
    const bool вФоне = m_вФоне && !m_вставка && m_открытие.модель->ТочкиЧертежа.size() >= kТочекДляРасстановкиВФоне;
    // Until the window shows its first picture of a large drawing, a worker draws each view
    // asked for, without the points' labels, as the window would; another places the labels
    // meanwhile. The window opens and answers while both draw.
    if (вФоне && !m_нарисован) {
        // Numbers the views asked for before the first picture. The number goes with the job and
        // returns in поколение: once a resize has raised it from 1 to 2, первыйГотов does not take
        // a picture numbered 1.
        ++m_видовДоПервого;
        if (m_подписиДоПервого) {
            // The labels of a view left before the first picture came: their placement kept.
            m_подписи.принять(std::move(m_подписиДоПервого->first.память));
            m_подписиДоПервого.reset();
        }
        if (m_viewer.вид.keyABC)
            m_впрок.заказать(заданиеВида(size));
        ЗаданиеЧертежа задание = заданиеВида(size);
        // Replacing the watcher destroys the one before, so an earlier job no longer reports here,
        // though it still occupies the pool's single thread until it ends.
        m_первый = std::make_unique<QFutureWatcher<ЧертежБезПодписей>>();
        // Connected before setFuture, so that the signal of a job that ends at once is not missed.
        connect(m_первый.get(), &QFutureWatcherBase::finished, this, &DrawingViewerWindow::первыйГотов);
        m_первый->setFuture(ВФоне<ЧертежБезПодписей>(
            потокПервогоЧертежа(), [задание = std::move(задание), поколение = m_видовДоПервого]() mutable {
                return НарисоватьБезПодписей(std::move(задание), поколение);
            }));
        // The line is renewed only where it is the window's own; a selection's state stays.
        // m_первый is already set, so готово now says that the drawing is being built.
        if (m_panels[2]->text() == m_сказано)
            сказатьГотово();
        return;
    }
    // The worker is asked for the labels as soon as the drawing finds it has no placement for
    // them, and places them while the window draws the rest of its picture.
    m_подписи.откладывать(вФоне, [this, size] { m_впрок.заказать(заданиеВида(size)); });
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The scale is read while the canvas exists, and the block ends the canvas before the
        // image is given to m_picture.
        DrawingCanvas canvas(image);
        canvas.setFont(m_picture->font());
        canvas.keepHalos(m_ореолы.get());
        canvas.shareShapes(&m_формы);
        std::optional<QString> состояние;
        if (m_вставка && m_регистрация) {
            СостояниеВида& вид = m_viewer.вид;
            // A bar's value as a share of half its range: with bounds of -1000 and 1000 the half
            // is 1000, and a value of 250 gives 0.25. An empty range gives 0 instead of a division
            // by zero.
            const auto доли = [](const ПолосаПрокрутки& п) {
                const double половина = (п.максимум - п.минимум) / 2.0;
                return половина > 0 ? п.значение / половина : 0.0;
            };
            const auto [поГоризонтали, поВертикали] =
                НарисоватьРастр(canvas, m_rasterImage, *m_регистрация, вид.МасштабВида, доли(вид.VS1), доли(вид.HS1));
            // The axes are crossed: the ground's Y runs across the picture and X along its height,
            // as движение shows them, so the horizontal span belongs to Y and the vertical one to
            // X.
            вид.ДиапазонПрокруткиY = поГоризонтали;
            вид.ДиапазонПрокруткиX = поВертикали;
        } else {
            static const РастрРаздела безРастра;
            const РастрРаздела& растр = m_открытие.растр ? *m_открытие.растр : безРастра;
            состояние = НарисоватьЧертеж(canvas, m_открытие.модель->ТочкиЧертежа, m_открытие.модель->ЛинииЧертежа,
                                         растр, m_rasterImage, m_viewer.вид, m_открытие.сокращатьНомера, &m_подписи);
        }
        // Kept for наЗемле and наКартинке until the next picture. They must belong to the picture
        // shown, or a click would select something other than what is under the pointer.
        m_scaleUsable = canvas.scaleUsable();
        m_left = canvas.scaleLeft();
        m_top = canvas.scaleTop();
        m_right = canvas.scaleRight();
        m_bottom = canvas.scaleBottom();
        if (состояние)
            m_panels[2]->setText(*состояние);
    }
    // Putting labels off is for this drawing alone: the callback given above holds this view's
    // size.
    m_подписи.откладывать(false);
    // From here on views of a large drawing no longer go to the first picture's worker but are
    // drawn below that branch, on this thread.
    m_нарисован = true;
    // The status line says what the picture shows as it shows.
    сказатьОНечитаемых(m_вставка ? nullptr : m_подписи.последняя().get());
    m_picture->setImage(image);
}

// Gathers all that a worker reads, so that it touches nothing the window may change meanwhile: the
// points are a shared constant snapshot, and the lines, raster and view state are copies. The list
// is filled by position and must follow the order of the fields of ЗаданиеЧертежа.
ЗаданиеЧертежа DrawingViewerWindow::заданиеВида(QSize size) {
    // The points as the drawing reads them, copied once a version of the drawing.
    if (!m_снимок || m_правокСнимка != m_правок) {
        // An edit gets a new snapshot and does not change the old one; jobs already given out hold
        // theirs through the shared pointer.
        m_снимок = std::make_shared<const МассивТочек>(ТочкиРисунка(m_открытие.модель->ТочкиЧертежа));
        m_правокСнимка = m_правок;
    }
    static const РастрРаздела безРастра;
    return {m_снимок, m_открытие.модель->ЛинииЧертежа, m_открытие.растр ? *m_открытие.растр : безРастра,
            m_rasterImage, m_viewer.вид, m_открытие.сокращатьНомера, m_picture->font(), size, m_правок,
            m_подписи.дляДругогоПотока(), nullptr, nullptr};
}

// Takes the first picture of a large drawing from the worker, on the window's thread. Releasing
// the watcher leaves m_первый null, which готово and подписиГотовы read as no first picture being
// on its way, so it must come before either is called.
void DrawingViewerWindow::первыйГотов() {
    // The watcher is deleted once its signal has returned.
    QFutureWatcher<ЧертежБезПодписей>* наблюдатель = m_первый.release();
    наблюдатель->disconnect(this);
    наблюдатель->deleteLater();
    ЧертежБезПодписей чертеж;
    try {
        чертеж = наблюдатель->future().takeResult();
    } catch (const std::exception&) {
        // Memory short for the picture: the window draws it itself, as it draws any other.
    }
    if (m_нарисован || чертеж.поколение != m_видовДоПервого)
        return;
    if (чертеж.изображение.isNull()) {
        // The labels that came meanwhile serve the window's own drawing of the view.
        if (m_подписиДоПервого) {
            m_подписи.принять(std::move(m_подписиДоПервого->first.память));
            m_подписиДоПервого.reset();
        }
        // Set before the call, so that ОбновитьЧертеж draws on this thread; otherwise it would
        // hand the same view to the worker again.
        m_нарисован = true;
        ОбновитьЧертеж();
        return;
    }
    СостояниеВида& вид = m_viewer.вид;
    // Only what the drawing works out, the extents and the pan spans, is taken back. The rest of
    // чертеж.вид is a copy from when the job was given, and the selection or the bars may have
    // changed since.
    вид.ГабаритМинX = чертеж.вид.ГабаритМинX;
    вид.ГабаритМаксX = чертеж.вид.ГабаритМаксX;
    вид.ГабаритМинY = чертеж.вид.ГабаритМинY;
    вид.ГабаритМаксY = чертеж.вид.ГабаритМаксY;
    вид.ДиапазонПрокруткиX = чертеж.вид.ДиапазонПрокруткиX;
    вид.ДиапазонПрокруткиY = чертеж.вид.ДиапазонПрокруткиY;
    m_scaleUsable = чертеж.масштабЕсть;
    m_left = чертеж.слева;
    m_top = чертеж.сверху;
    m_right = чертеж.справа;
    m_bottom = чертеж.снизу;
    if (чертеж.состояние)
        m_panels[2]->setText(*чертеж.состояние);
    m_нарисован = true;
    сказатьОНечитаемых(чертеж.расстановка.get());
    m_picture->setImage(чертеж.изображение);
    // The labels that came meanwhile follow it.
    if (m_подписиДоПервого) {
        // The pair is taken out of the member before the call, so that a redraw started from it
        // finds nothing left over. m_первый is null by now, so the labels are not put aside again.
        auto [подписи, текущий] = std::move(*m_подписиДоПервого);
        m_подписиДоПервого.reset();
        подписиГотовы(std::move(подписи), текущий);
    }
}

// Takes in a finished placement. While the first picture is being drawn it is put aside; otherwise
// the placement is kept whatever view it was made for, and the picture is shown only if it is of
// the current view. A placement for another view can still lead to a redraw that uses it.
void DrawingViewerWindow::подписиГотовы(ЧертежСПодписями&& чертеж, bool текущий) {
    // Shown after the first picture, which a worker still draws.
    if (m_первый) {
        m_подписиДоПервого.emplace(std::move(чертеж), текущий);
        return;
    }
    // Read before the memory is moved into m_подписи on the next line; the shared pointer keeps
    // the placement alive for the status line.
    const std::shared_ptr<const РасстановкаПодписейТочек> расстановка = чертеж.память.последняя();
    m_подписи.принять(std::move(чертеж.память));
    if (чертеж.изображение.isNull())
        return;
    // The scale members are left alone: this is the view already shown, now with its labels.
    if (текущий) {
        сказатьОНечитаемых(расстановка.get());
        m_picture->setImage(чертеж.изображение);
    }
    else if (m_впрок.ждет())
        // The view shown still waits for its labels: drawn again with the placement made meanwhile
        // when it suits that view (a pan at the scale placed), else asked for anew.
        ОбновитьЧертеж();
}

void DrawingViewerWindow::Увеличить() {
    if (m_viewer.Увеличить())
        ОбновитьЧертеж();
}

void DrawingViewerWindow::Уменьшить() {
    if (m_viewer.Уменьшить())
        ОбновитьЧертеж();
}

// The actions were made by the toolbar and are its direct children. An unknown key gives null,
// which the callers here do not test, so a key must be one of кнопкиПросмотра.
QAction* DrawingViewerWindow::button(const QString& key) const {
    return m_toolBar->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

QComboBox* DrawingViewerWindow::combo(int index) const {
    return index >= 0 && index < 3 ? m_combos[index] : nullptr;
}

QLabel* DrawingViewerWindow::panel(int number) const {
    return number >= 1 && number <= 3 ? m_panels[number - 1] : nullptr;
}

// Linear between the picture's edges: with m_left 100, m_right 300 and a width of 400, pixel 200
// is 100 + 200 * 200 / 400 = 200. Without a scale the answer is (0, 0), which looks like any other
// point, so callers that act on it must test m_scaleUsable.
QPointF DrawingViewerWindow::наЗемле(QPointF pixel) const {
    const QSize size = m_picture->size();
    if (!m_scaleUsable || size.isEmpty())
        return {};
    return {m_left + pixel.x() * (m_right - m_left) / size.width(), m_top + pixel.y() * (m_bottom - m_top) / size.height()};
}

// The inverse of наЗемле: with the same numbers, ground 200 gives pixel (200 - 100) * 400 / 200 =
// 200.
QPointF DrawingViewerWindow::наКартинке(QPointF ground) const {
    const QSize size = m_picture->size();
    if (!m_scaleUsable || size.isEmpty())
        return {};
    return {(ground.x() - m_left) * size.width() / (m_right - m_left),
            (ground.y() - m_top) * size.height() / (m_bottom - m_top)};
}

// The text goes in last, because setCurrentIndex replaces the edit text with the item's. An index
// or text that is not given leaves the combo as it was.
void DrawingViewerWindow::показатьПанель(QComboBox* combo, const ПоказКомбо& показ) {
    combo->setEnabled(показ.включен);
    if (показ.элемент)
        combo->setCurrentIndex(*показ.элемент);
    if (показ.текст)
        combo->setEditText(*показ.текст);
}

// Builds the window's own status line without showing it, so that сказатьОНечитаемых can compare
// it first. It joins the points left out, what the labels have to say and, while work goes on,
// what is still coming.
QString DrawingViewerWindow::готово() const {
    if (m_вставка)
        return текстГотовоПросмотра;
    QString итог = точкиВнеЧертежа();
    // While the labels come only what the captions placed say; the texts not read after.
    const bool ждет = m_впрок.ждет() || m_первый;
    if (const QString подписи = СостояниеПодписей(m_оПодписях, !ждет); !подписи.isEmpty())
        итог += u' ' + подписи;
    if (ждет) {
        const QString& идет = m_первый ? текстЧертежСтроится : текстПодписиРасставляются;
        // With nothing else to report the progress text replaces the ready text; otherwise it is
        // added after the report. The first picture is named before the labels when both are
        // coming.
        return итог == текстГотовоПросмотра ? идет : итог + u' ' + идет;
    }
    return итог;
}

QString DrawingViewerWindow::точкиВнеЧертежа() const {
    const QList<ТочкаВнеЧертежа>& точки = m_открытие.внеЧертежа;
    if (точки.isEmpty())
        return текстГотовоПросмотра;
    // The first named in full, the others counted: the panel's tooltip lists them all. A gap (a
    // blank row inside a ring, drawn across) is no point left out.
    const QString первая = ОписаниеТочкиВнеЧертежа(точки.first());
    const auto пропусков = std::count_if(точки.begin(), точки.end(), [](const ТочкаВнеЧертежа& т) { return т.пропуск; });
    if (точки.size() == 1)
        return пропусков ? первая : QStringLiteral("Точка не нарисована: ") + первая;
    // The heading goes by how many entries are gaps: all, some or none. For three entries with one
    // gap it is the mixed heading, then the first entry in full, then two more counted.
    const QString что = пропусков == точки.size() ? QStringLiteral("Пустые строки внутри контуров")
                        : пропусков > 0           ? QStringLiteral("Не нарисованы точки, пустые строки внутри контуров")
                                                  : QStringLiteral("Не нарисованы точки");
    return QStringLiteral("%1: %2; и еще %3 (список — в подсказке)").arg(что, первая).arg(точки.size() - 1);
}

void DrawingViewerWindow::сказатьОНечитаемых(const РасстановкаПодписейТочек* расстановка) {
    // Every text that lies on another (the points' labels, the captions, the length figures), the
    // captions over the neighbouring plots and beside their own.
    ПодписиВСостоянии оПодписях;
    // With no placement, or with the labels switched off, the lists stay empty, which also clears
    // what an earlier picture left in the tooltip.
    if (расстановка && m_viewer.вид.keyABC)
        оПодписях = ПодписиДляСостояния(*расстановка);
    // A pan or a drag redraws with the placement kept: the same lists, the same tooltip.
    if (оПодписях != m_оПодписях) {
        // Stored before the calls that follow, as both the tooltip and готово read the member.
        m_оПодписях = std::move(оПодписях);
        подсказкаСостояния();
    }
    // The status line follows the labels placed or coming, unless it shows a selection's state.
    if (m_panels[2]->text() == m_сказано && готово() != m_сказано)
        сказатьГотово();
}

// m_сказано remembers the line written. Elsewhere the panel's text is compared with it to tell the
// window's own line from a selection's state, so the line must be put in the panel through here.
void DrawingViewerWindow::сказатьГотово() {
    m_сказано = готово();
    m_panels[2]->setText(m_сказано);
}

void DrawingViewerWindow::подсказкаСостояния() {
    QStringList строки;
    for (const ТочкаВнеЧертежа& точка : m_открытие.внеЧертежа)
        строки << ОписаниеТочкиВнеЧертежа(точка);
    строки << ПодсказкаПодписей(m_оПодписях);
    m_panels[2]->setToolTip(строки.join(u'\n'));
}

void DrawingViewerWindow::ОбновитьПанель() {
    const ПанельВида панель = m_viewer.ОбновитьПанель();
    for (QComboBox* combo : m_combos)
        combo->setEnabled(false);
    показатьПанель(m_combos[комбоТипЛинииПросмотра], панель.типЛинии);
    показатьПанель(m_combos[комбоЦветПросмотра], панель.цвет);
    показатьПанель(m_combos[комбоСимволПросмотра], панель.символ);
    // setChecked does not emit triggered, so matching the buttons to the selection does not run
    // the setters connected in построить.
    auto toggle = [this](const char* key, bool enabled, bool checked) {
        QAction* action = button(QString::fromLatin1(key));
        action->setEnabled(enabled);
        action->setChecked(checked);
    };
    toggle("keyMetr", панель.metrВкл, панель.metrНажата);
    toggle("keyItalic", панель.italicВкл, панель.italicНажата);
    toggle("keyUnder", панель.underВкл, панель.underНажата);
}

// The edit number is raised before drawing: заданиеВида compares it with the snapshot's, and in
// the other order a worker would be given the points as they were before the edit.
void DrawingViewerWindow::послеПравки() {
    ++m_правок;
    ЗаголовокОкна();
    ОбновитьЧертеж();
}

void DrawingViewerWindow::выборВКомбо(int comboIndex, int item) {
    QComboBox* combo = m_combos[comboIndex];
    // Tells a command, which asks the user for a value, from an item that is itself a style. In
    // the colour and line type branches the answer takes the place of the item's text.
    const bool команда = ВыбранаКомандаСтиля(combo);
    QString текст = combo->itemText(item);
    switch (comboIndex) {
    case комбоСимволПросмотра:
        if (m_viewer.ИзменитьСтиль(ПравкаСтиля::Символ, текст))
            послеПравки();
        return;
    case комбоЦветПросмотра: {
        if (команда) {
            const std::optional<QString> цвет =
                ВыбратьЦветИзПалитры(this, m_viewer.текущийСтиль(ПравкаСтиля::Цвет).value_or(QString()));
            if (!цвет) {
                // After a cancelled choice the combo already shows the command's name; this puts
                // the selection's own style back.
                ОбновитьПанель();
                return;
            }
            combo->setEditText(*цвет);
            текст = *цвет;
        }
        if (m_viewer.ИзменитьСтиль(ПравкаСтиля::Цвет, текст))
            послеПравки();
        return;
    }
    case комбоТипЛинииПросмотра: {
        if (команда) {
            // An empty or cancelled answer keeps the selection's style.
            const std::optional<QString> толщина = ЗапроситьТолщинуЛинии();
            if (!толщина) {
                ОбновитьПанель();
                return;
            }
            combo->setItemText(item, *толщина);
            combo->setEditText(*толщина);
            текст = *толщина;
        }
        if (m_viewer.ИзменитьСтиль(ПравкаСтиля::ТипЛинии, текст))
            послеПравки();
        return;
    }
    default:
        return;
    }
}

// Comes with each change typed, so the text may be unfinished; only what ВвестиСтиль accepts
// counts as an edit and draws.
void DrawingViewerWindow::вводВКомбо(int comboIndex, const QString& text) {
    const ПравкаСтиля правка = comboIndex == комбоСимволПросмотра ? ПравкаСтиля::Символ
                               : comboIndex == комбоЦветПросмотра ? ПравкаСтиля::Цвет
                                                         : ПравкаСтиля::ТипЛинии;
    if (m_viewer.ВвестиСтиль(правка, text))
        послеПравки();
}

// Notes where a press began, for a drag or a control point, then selects what lies there. During
// insertion it stops after the notes, and отпускание decides what the press was.
void DrawingViewerWindow::нажатие(QPointF pixel) {
    m_dragging = false;
    m_buttonDown = true;
    m_pressAt = наЗемле(pixel);
    if (m_picture->width() <= 0 || !m_scaleUsable || m_вставка)
        return;
    // Clears the state of the previous selection first; the drawing below writes the new one's, if
    // it has any.
    сказатьГотово();
    const QScreen* screen = this->screen();
    const double ширинаЭкрана = screen ? screen->geometry().width() : 1920;
    const double t = ДопускВыбора(m_right - m_left, m_picture->width(), ширинаЭкрана);
    m_viewer.Выбрать(m_pressAt.x(), m_pressAt.y(), t);
    ОбновитьЧертеж();
    ОбновитьПанель();
}

// Shows the ground coordinates under the pointer and, during a drag, pans the view. The ground's y
// is shown as X and its x as Y.
void DrawingViewerWindow::движение(QPointF pixel, bool buttonDown) {
    if (!m_scaleUsable)
        return;
    const QPointF g = наЗемле(pixel);
    m_panels[0]->setText(ТекстКоординаты(QStringLiteral("X"), g.y(), m_вставка));
    m_panels[1]->setText(ТекстКоординаты(QStringLiteral("Y"), g.x(), m_вставка));
    // Both are needed: m_buttonDown says that the press began on this picture, buttonDown that a
    // button is held now.
    if (buttonDown && m_buttonDown) {
        m_dragging = true;
        СостояниеВида& вид = m_viewer.вид;
        // m_pressAt is not renewed during a drag. The redraw after each step changes the scale
        // наЗемле uses, so the next move is measured in the view as already panned.
        m_viewer.СдвинутьВид(m_pressAt.x(), m_pressAt.y(), g.x(), g.y(), вид.ДиапазонПрокруткиX, вид.ДиапазонПрокруткиY);
        // Without the flag each bar's valueChanged would draw too, up to three drawings for one
        // move.
        m_settingBars = true;
        const int h = вид.HS1.значение, v = вид.VS1.значение;
        m_hs->setValue(h);
        m_vs->setValue(v);
        m_settingBars = false;
        ОбновитьЧертеж();
    }
}

void DrawingViewerWindow::отпускание(QPointF pixel) {
    const bool былоНажатие = m_buttonDown;
    m_buttonDown = false;
    if (m_dragging) {
        // The release point is applied as a last move. движение pans only while m_buttonDown is
        // set, so the flag is raised again for that call.
        m_buttonDown = true;
        движение(pixel, true);
        m_buttonDown = false;
        m_dragging = false;
        return;
    }
    // Reached only without a drag, so moving the raster does not leave a control point. The press
    // was noted before m_buttonDown was cleared, and a release with no press on the picture does
    // nothing.
    if (m_вставка && былоНажатие)
        точкаРастра(pixel);
}

void DrawingViewerWindow::щелчокПанели() {
    if (!m_viewer.ШагПанели())
        return;
    ОбновитьЧертеж();
    ОбновитьПанель();
}

void DrawingViewerWindow::удалитьРастр() {
    if (!m_открытие.растр || !m_открытие.растр->Зарегистрирован) {
        prompter().message(
            QStringLiteral("В этот раздел растр не был вставлен, поэтому функция удаления растра не выполнима."),
            MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return;
    }
    if (prompter().message(QStringLiteral("Удалить растр из данного раздела?"), MessageButtons::YesNo,
                           MessageIcon::Question, НазваниеПрограммы, Answer::No) != Answer::Yes)
        return;
    СброситьРастр(*m_открытие.растр);
    // The loaded image is dropped along with the section's raster data, as the drawing is given
    // both.
    m_rasterImage = QImage();
    if (m_открытие.растрУдален)
        m_открытие.растрУдален();
    ОбновитьЧертеж();
}

// True stops the key here, and only Escape does. Arrows and zoom keys return false, so the control
// with the focus gets them as well.
bool DrawingViewerWindow::клавиша(QKeyEvent* event) {
    СостояниеВида& вид = m_viewer.вид;
    // Moves the view state first and then the bar to match, with the bar's own drawing held back,
    // so that one key press makes one drawing.
    auto step = [&](QScrollBar* sb, ПолосаПрокрутки& полоса, int направление) {
        ПросмотрщикЧертежа::Шагнуть(полоса, направление);
        m_settingBars = true;
        sb->setValue(полоса.значение);
        m_settingBars = false;
        ОбновитьЧертеж();
    };
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Down:
        step(m_vs, вид.VS1, 1);
        return false;
    case Qt::Key_Up:
        step(m_vs, вид.VS1, -1);
        return false;
    case Qt::Key_Left:
        step(m_hs, вид.HS1, -1);
        return false;
    case Qt::Key_Right:
        step(m_hs, вид.HS1, 1);
        return false;
    default:
        break;
    }
    // Zoom goes by the typed text and not the key code, so the main keys and the numeric pad act
    // alike, and = and _ spare the user from minding Shift.
    const QString text = event->text();
    if (text == QLatin1String("+") || text == QLatin1String("="))
        Увеличить();
    else if (text == QLatin1String("-") || text == QLatin1String("_"))
        Уменьшить();
    return false;
}

bool DrawingViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panels[2] && event->type() == QEvent::MouseButtonPress) {
        щелчокПанели();
        return false;
    }
    // The filter hears the whole application: events of other windows and of objects that are not
    // widgets pass untouched. The type is tested before the cast.
    if (!isVisible() || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    if (event->type() == QEvent::KeyPress) {
        // Every key reaches the window first, then the control with the focus; a key passed on
        // to a parent is not seen twice.
        QWidget* focus = QApplication::focusWidget();
        // A key nobody accepts is offered to each parent in turn, and the filter sees every offer;
        // taking only the focus widget's, or the window's when nothing has the focus, makes one
        // press act once.
        if (watched != (focus ? focus : static_cast<QObject*>(this)))
            return false;
        return клавиша(static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const bool held = wheel->modifiers() != Qt::NoModifier || wheel->buttons() != Qt::NoButton;
        const WheelTurns::Step шаг = m_wheel.take(wheel->angleDelta().y(), held);
        if (шаг.act) {
            if (шаг.direction > 0)
                Увеличить();
            else
                Уменьшить();
        }
        // The wheel is taken even when no step is made, so the combos and scroll bars under the
        // pointer do not turn with it.
        return true;
    }
    return false;
}

void DrawingViewerWindow::сохранитьПоложение() {
    if (m_placeStored)
        return;
    // Closing can come here twice, since QDialog's closeEvent leads to done through reject. The
    // flag lets the first call store the place and the later ones do nothing.
    m_placeStored = true;
    СохранитьПоложениеОкна(this, QStringLiteral("View"));
}

void DrawingViewerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Where showing the window did not draw its picture (its size unchanged by the layout).
    if (m_рисоватьПриПоказе)
        ОбновитьЧертеж();
}

void DrawingViewerWindow::closeEvent(QCloseEvent* event) {
    сохранитьПоложение();
    QDialog::closeEvent(event);
}

// Escape and a cancelled registration end the dialog through reject without a closeEvent, so the
// place is stored here too, while the window is still shown.
void DrawingViewerWindow::done(int result) {
    сохранитьПоложение();
    QDialog::done(result);
}
