/*
 * Builds the start window from fixed coordinates and closes it by timer, key or click, all three
 * through accept(). Showing the window centres it and starts the one-second clock, and the first
 * paint sets m_painted, which showPainted waits for. waitUntilClosed then runs a local event loop
 * until the dialog reports that it has finished. The clock and the input act only while events are
 * being processed, so a caller busy with other work delays the closing.
 */
#include <QDate>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "app/widgets/SplashWindow.h"

#include "app/Globals.h"
#include "app/widgets/Logo.h"

namespace {

// Sizes are given in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// An empty family keeps the widget's own font. The size drops in steps of 0.5 while it is above 6
// and the text is wider than the place less 2 pixels, so 8.25 can end as low as 5.75; a text still
// too wide at that point is left so. The label belongs to its parent.
QLabel* label(QWidget* parent, const QString& text, const QRect& place, const QString& family, double points,
              bool bold, const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* result = new QLabel(text, parent);
    QFont font = result->font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Arial may be missing: a wider substitute is made smaller until the text fits.
    while (font.pointSizeF() > 6 && QFontMetricsF(font).horizontalAdvance(text) > place.width() - 2)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    result->setFont(font);
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, colour);
    result->setPalette(palette);
    result->setAlignment(alignment);
    result->setGeometry(place);
    return result;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_clock(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    setModal(true);
    // 492 by 283 pixels. The division is of integers, so a value that is not a multiple of 15
    // loses its fraction: 262 gives 17.
    setFixedSize(7380 / 15, 4245 / 15);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const QColor green(0x28, 0x60, 0x5F), grey(0x40, 0x40, 0x40), teal(0x00, 0x80, 0x80);
    const QString arial = QStringLiteral("Arial");

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(twips(150, 60, 7080, 4050));
    // Clicks pass through the frame to what lies under it, so they can still close the window.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setFrameShape(QFrame::Box);
    logo->setGeometry(twips(480, 360, 1425, 1425));
    logo->setAlignment(Qt::AlignCenter);
    // The place is 95 pixels wide and the picture 87, which leaves 4 on each side.
    logo->setPixmap(ЛоготипПрограммы(1425 / 15 - 8));

    label(this, QStringLiteral("Тессера:"), twips(2430, 240, 3000, 270), arial, 8.25, true, green);
    label(this, QStringLiteral("Межевой план"), twips(2400, 420, 4400, 660), arial, 30, true, green);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    // A QRect made of two points includes both, so the equal y values give a line one pixel high,
    // from x 160 to 448.
    line->setGeometry(QRect(QPoint(2400 / 15, 1080 / 15), QPoint(6720 / 15, 1080 / 15)));
    line->setStyleSheet(QStringLiteral("background-color: #008080;"));
    m_version = label(this, QStringLiteral("Версия ") + ТекстВерсииПрограммы(), twips(2400, 1140, 4320, 360), arial, 12,
                      true, grey, Qt::AlignRight | Qt::AlignVCenter);
    m_version->setObjectName(QStringLiteral("lblVersion"));

    label(this, QStringLiteral("Программа для создания печатных и XML-документов межевого плана"),
          twips(262, 2010, 6855, 300), QString(), 9, false, Qt::black, Qt::AlignCenter);

    auto* inner = new QFrame(this);
    inner->setObjectName(QStringLiteral("Рамка1"));
    inner->setFrameShape(QFrame::Box);
    inner->setGeometry(twips(480, 2400, 6420, 540));
    inner->setAttribute(Qt::WA_TransparentForMouseEvents);
    label(inner, QStringLiteral("Программа автоматизации кадастровых работ"), QRect(QPoint(0, 0), inner->size()),
          QString(), 10, true, green, Qt::AlignCenter);

    m_rights = label(this,
                     QStringLiteral("© Разработчики программы «Тессера», 2009–%1. Все права защищены.")
                         .arg(QDate::currentDate().year()),
                     twips(480, 3240, 6420, 270), arial, 8.25, true, Qt::black);
    label(this, QStringLiteral("Тессера"), twips(480, 3540, 6420, 270), QString(), 9, false, teal);

    m_clock->setObjectName(QStringLiteral("Часы1"));
    // The clock is only prepared here; showEvent starts it, so the time between construction and
    // showing does not count.
    m_clock->setSingleShot(true);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &QDialog::accept);
}

QString SplashWindow::versionText() const { return m_version->text(); }

QString SplashWindow::rightsText() const { return m_rights->text(); }

void SplashWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // move takes the top left corner, hence the subtraction: on a free area of 1920 by 1040 the
    // centre (959, 519) less (245, 141) gives (714, 378).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_clock->start();
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    m_painted = true;
}

void SplashWindow::showPainted() {
    show();
    if (m_painted)
        return;
    // The display exposes the window and the paint follows; a key or a click may close it first.
    QTimer enough;
    enough.setSingleShot(true);
    enough.start(500);
    // WaitForMoreEvents sleeps until something happens, and the timer's own timeout is what wakes
    // it when no paint comes. Without the timer the loop could wait without end. The isVisible
    // test ends the wait when the splash was closed before it was painted.
    while (!m_painted && enough.isActive() && isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SplashWindow::waitUntilClosed() {
    // A closed splash has already sent finished, so a loop started now would have nothing to end
    // it.
    if (isHidden())
        return;
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Keys without text, such as Shift or the arrows, go on to QDialog. Escape is caught here
    // because QDialog would reject on it, while the splash ends with accept whichever key closes
    // it.
    if (!event->text().isEmpty() || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    Q_UNUSED(event);
    accept();
}
