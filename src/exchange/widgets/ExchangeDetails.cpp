#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "exchange/widgets/ExchangeDetails.h"

#include "exchange/PackageList.h"

namespace {

// How a box shows its text: one line; lines wrapped to the box's width, the box as high as they
// need (a status that says why a package should not be sent); several lines, scrolled.
enum class Вид { Строка, Перенос, Многострочное };

struct Поле {
    const char* имя;
    const char* подпись;
    Вид вид = Вид::Строка;
};

// A box that asks for the width of a date and time ("dd.MM.yyyy HH:mm:ss"), so that where the
// window has room the plan's date of change shows whole; a narrower window shrinks it.
class ПолеДаты final : public QLineEdit {
public:
    QSize sizeHint() const override {
        QSize hint = QLineEdit::sizeHint();
        hint.setWidth(std::max(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 16));
        return hint;
    }
};

QGroupBox* рамка(const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

}  // namespace

ExchangeDetails::ExchangeDetails(QWidget* parent)
    : QGroupBox(QStringLiteral("Информация"), parent), m_repair(new QPushButton(QStringLiteral("Восстановить"))) {
    setObjectName(QStringLiteral("Frame3"));
    m_repair->setObjectName(QStringLiteral("repair"));
    m_repair->setAutoDefault(false);

    const auto addBox = [this](QGridLayout* grid, const char* frame, const Поле& field, int row, int column) {
        auto* label = new QLabel(QString::fromUtf8(field.подпись));
        label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(field.имя));
        label->setProperty("frame", QString::fromLatin1(frame));
        QWidget* box;
        if (field.вид == Вид::Многострочное) {
            auto* text = new QPlainTextEdit;
            text->setReadOnly(true);
            // Wrapped to the box's width, a long path too: the whole text is read without scrolling
            // sideways.
            text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            box = text;
            grid->addWidget(label, row, column, 1, 4);
            grid->addWidget(box, row + 1, column, 1, 4);
        } else if (field.вид == Вид::Перенос) {
            auto* text = new QLabel;
            text->setWordWrap(true);
            text->setTextFormat(Qt::PlainText);
            text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            text->setFrameShape(QFrame::StyledPanel);
            text->setFrameShadow(QFrame::Sunken);
            text->setMargin(2);
            text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // As wide as the column leaves, as high as the wrapped text needs.
            QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            policy.setHeightForWidth(true);
            text->setSizePolicy(policy);
            box = text;
            grid->addWidget(label, row, column, Qt::AlignTop);
            grid->addWidget(box, row, column + 1);
        } else {
            auto* line = qstrcmp(field.имя, "date_change") == 0 ? new ПолеДаты : new QLineEdit;
            line->setReadOnly(true);
            box = line;
            grid->addWidget(label, row, column);
            grid->addWidget(box, row, column + 1);
        }
        box->setObjectName(QString::fromLatin1(field.имя));
        label->setBuddy(box);
        m_boxes.insert(box->objectName(), box);
    };

    QGroupBox* vmr = рамка("frVmr", QStringLiteral("Сведения о файле межевого плана:"));
    auto* vmrGrid = new QGridLayout(vmr);
    addBox(vmrGrid, "frVmr", {"vmrname", "Имя файла:"}, 0, 0);
    addBox(vmrGrid, "frVmr", {"vmrpath", "Путь к файлу:"}, 1, 0);
    addBox(vmrGrid, "frVmr", {"date_change", "Дата изменения:"}, 2, 0);
    vmrGrid->setColumnStretch(1, 1);

    QGroupBox* zip = рамка("frZIP", QStringLiteral("Сведения о ZIP-архиве:"));
    auto* zipGrid = new QGridLayout(zip);
    addBox(zipGrid, "frZIP", {"filename", "Имя файла:"}, 0, 0);
    addBox(zipGrid, "frZIP", {"zippath", "Путь к файлу:"}, 1, 0);
    zipGrid->addWidget(m_repair, 2, 1, Qt::AlignRight);
    zipGrid->setColumnStretch(1, 1);

    QGroupBox* send = рамка("frSend", QStringLiteral("Сведения о заявке:"));
    auto* sendGrid = new QGridLayout(send);
    addBox(sendGrid, "frSend", {"num", "Номер заявки:"}, 0, 0);
    // The status of a package made despite a warning says not to send it: read whole, wrapped.
    addBox(sendGrid, "frSend", {"status", "Статус:", Вид::Перенос}, 1, 0);
    addBox(sendGrid, "frSend", {"date_o", "Дата отправки:"}, 0, 2);
    addBox(sendGrid, "frSend", {"datet", "Дата обновления:"}, 1, 2);
    addBox(sendGrid, "frSend", {"sert", "Сертификат отправителя:", Вид::Многострочное}, 2, 0);
    addBox(sendGrid, "frSend", {"textst", "Комментарий:", Вид::Многострочное}, 4, 0);
    sendGrid->setColumnStretch(1, 1);
    sendGrid->setColumnStretch(3, 1);
    sendGrid->setRowStretch(5, 1);
    auto* sert = static_cast<QPlainTextEdit*>(m_boxes.value(QStringLiteral("sert")));
    // A certificate's name takes a line or two.
    sert->setMaximumHeight(sert->fontMetrics().lineSpacing() * 3);

    auto* layout = new QGridLayout(this);
    layout->addWidget(vmr, 0, 0);
    layout->addWidget(zip, 0, 1);
    layout->addWidget(send, 1, 0, 1, 2);
    // The plan's file keeps the width its boxes ask for, the archive's takes the rest: an
    // archive named as the export names its document (with a GUID) shows whole at the window's
    // first size.
    layout->setColumnStretch(0, 0);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
}

void ExchangeDetails::clear() {
    setTitle(QString());
    for (QWidget* box : std::as_const(m_boxes)) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->clear();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
            text->clear();
        else if (auto* label = qobject_cast<QLabel*>(box))
            label->clear();
    }
    подогнатьКомментарий();
}

void ExchangeDetails::show(const QString& caption, const QHash<QString, QString>& values) {
    clear();
    setTitle(caption);
    for (auto it = values.begin(); it != values.end(); ++it) {
        QWidget* box = m_boxes.value(it.key());
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->setText(it.value());
            line->setCursorPosition(0);
            line->setToolTip(it.value());
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
            text->setPlainText(it.value());
        } else if (auto* label = qobject_cast<QLabel*>(box)) {
            label->setText(it.value());
        }
    }
    подогнатьКомментарий();
}

void ExchangeDetails::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    подогнатьКомментарий();
}

void ExchangeDetails::подогнатьКомментарий() {
    auto* comment = qobject_cast<QPlainTextEdit*>(m_boxes.value(QStringLiteral("textst")));
    if (!comment)
        return;
    const QFontMetrics metrics = comment->fontMetrics();
    const int margin = int(std::ceil(comment->document()->documentMargin()));
    const int width = comment->viewport()->width() - 2 * margin;
    const QString text = comment->toPlainText();
    const int lines = text.isEmpty() || width <= 0
                          ? 1
                          : metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
                                    .height() /
                                metrics.lineSpacing();
    const int needed = std::min(std::max(lines, 2), 12) * metrics.lineSpacing() + 2 * margin + 2 * comment->frameWidth() + 2;
    if (comment->minimumHeight() != needed)
        comment->setMinimumHeight(needed);
    // In the window's splitter the package list above gives the details the height they now
    // need, down to its own least.
    auto* split = qobject_cast<QSplitter*>(parentWidget());
    const int at = split ? split->indexOf(this) : -1;
    if (at < 1)
        return;
    QList<int> sizes = split->sizes();
    const int lacking = minimumSizeHint().height() - sizes[at];
    const int spare = sizes[at - 1] - split->widget(at - 1)->minimumSizeHint().height();
    if (lacking > 0 && spare > 0) {
        sizes[at - 1] -= std::min(lacking, spare);
        sizes[at] += std::min(lacking, spare);
        split->setSizes(sizes);
    }
}

QString ExchangeDetails::text(const QString& name) const {
    QWidget* box = m_boxes.value(name);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        return text->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(box))
        return label->text();
    return {};
}

QWidget* ExchangeDetails::box(const QString& name) const { return m_boxes.value(name); }
