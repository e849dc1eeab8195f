/*
 * Shows the tips one at a time as HTML in a text browser. The constructor shuffles its own list
 * and shows index 0, and the paging buttons move m_index round that list through showTip() and
 * showIndex(). A click on a link comes back as a signal to followLink(), which takes the target
 * from the current record and not from the page. Closing writes the checkbox to the setting that
 * the start-up function reads first.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "tips/widgets/TipsWindow.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "model/XmlVersion.h"
#include "platform/DocumentOpener.h"

namespace {

// The link's anchor inside the tip's text.
const QString kTipLink = QStringLiteral("tip:link");

QString tipHtml(const Совет& tip) {
    const qsizetype at = Советы::НачалоСсылки(tip);
    // Escaping comes before the line breaks are replaced; the other way round, the inserted <br>
    // tags would be escaped and shown as text.
    auto escaped = [](QStringView part) {
        return part.toString().toHtmlEscaped().replace(QStringLiteral("\n"), QStringLiteral("<br>"));
    };
    if (at < 0)
        return escaped(tip.текст);
    // For the text "See manual" with link text "manual" the position is 4: "See " goes before the
    // anchor, and the rest after position 10 is empty. Both values go through a single arg() call,
    // so a "%1" inside a tip's words is not taken for a placeholder.
    return escaped(QStringView(tip.текст).left(at)) +
           QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; text-decoration:underline\">%2</a>")
               .arg(kTipLink, escaped(tip.текстСсылки)) +
           escaped(QStringView(tip.текст).mid(at + tip.текстСсылки.size()));
}

}  // namespace

TipsWindow::TipsWindow(QWidget* parent, QList<Совет> tips, std::function<double()> random)
    : QDialog(parent), m_tips(std::move(tips)) {
    setWindowTitle(НазваниеПрограммы);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint &
                   ~Qt::WindowMinMaxButtonsHint);
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    // Calling an empty std::function throws, so a missing generator is replaced before the shuffle
    // uses it.
    if (!random)
        random = [] { return QRandomGenerator::global()->generateDouble(); };
    // The shuffle has to precede showIndex(0), or the first tip shown would be the document's
    // first each time.
    Советы::Перемешать(m_tips, random);

    auto* panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    // The panel paints itself with the Window role, so giving that role the Base colour makes it
    // match the text browser's background.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    panel->setPalette(pal);
    auto* picture = new QLabel(panel);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    picture->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel(QStringLiteral("Знаете ли Вы, что..."), panel);
    QFont headingFont = heading->font();
    headingFont.setPointSize(12);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_text = new QTextBrowser(panel);
    // With link opening off, the browser neither navigates to the anchor, which would replace the
    // tip, nor starts anything itself. It still emits anchorClicked, which is connected below.
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    m_text->setFrameShape(QFrame::NoFrame);
    QFont textFont = QApplication::font();
    textFont.setPointSize(10);
    m_text->setFont(textFont);
    m_text->document()->setDefaultFont(textFont);
    auto* right = new QVBoxLayout;
    right->addWidget(heading);
    right->addWidget(line);
    right->addWidget(m_text, 1);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(picture);
    panelLayout->addLayout(right, 1);

    m_dontShow = new QCheckBox(QStringLiteral("Больше не показывать"), this);
    m_previous = new QPushButton(QStringLiteral("< Назад"), this);
    m_next = new QPushButton(QStringLiteral("Далее >"), this);
    m_close = new QPushButton(QStringLiteral("Закрыть"), this);
    m_previous->setAutoDefault(false);
    m_close->setAutoDefault(false);
    // Next is the default button and gets the focus at the end, so Enter pages through the tips.
    // The other two give up auto-default so as not to take that role.
    m_next->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_dontShow);
    buttons->addStretch();
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    connect(m_next, &QPushButton::clicked, this, [this] { showTip(true); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showTip(false); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });

    resize(520, 330);
    showIndex(0);
    m_next->setFocus();
}

void TipsWindow::showIndex(int index) {
    m_index = index;
    // An empty list shows a blank page; at() must not be reached then, as it requires a valid
    // index.
    m_text->setHtml(m_tips.isEmpty() ? QString() : tipHtml(m_tips.at(index)));
}

void TipsWindow::showTip(bool forward) {
    showIndex(Советы::СледующийИндекс(m_index, int(m_tips.size()), forward));
}

void TipsWindow::followLink(const QUrl& link) {
    // Only the fixed anchor written by tipHtml() is accepted, and an empty list has no record to
    // look up.
    if (m_tips.isEmpty() || link.toString() != kTipLink)
        return;
    const Совет& tip = m_tips.at(m_index);
    // The target is checked at the moment of the click, before either way of opening it.
    if (!tip.ссылка || !Советы::ЦельРазрешена(tip.цель))
        return;
    if (tip.цель == Советы::ЦельРуководство)
        ОткрытьРуководство(ВерсияXML());
    else
        documentOpener().openUrl(tip.цель);
}

// Every close (the button, Esc, the window's close box) ends here.
void TipsWindow::done(int result) {
    // The setting is written on every close, so leaving the box unticked stores "1" again.
    Советы::ЗаписатьПоказПриЗапуске(m_dontShow->isChecked());
    QDialog::done(result);
}

void ПоказатьСоветыПриЗапуске(QWidget* owner) {
    if (!Советы::ПоказыватьПриЗапуске())
        return;
    // The window takes the built-in tips and the default generator from its default arguments, and
    // exec() holds the caller until it closes.
    TipsWindow window(owner);
    window.exec();
}
