#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "exchange/widgets/ExchangeDetails.h"

#include "exchange/PackageList.h"

namespace {

struct Поле {
    const char* имя;
    const char* подпись;
    bool многострочное;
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
        if (field.многострочное) {
            auto* text = new QPlainTextEdit;
            text->setReadOnly(true);
            box = text;
            grid->addWidget(label, row, column, 1, 4);
            grid->addWidget(box, row + 1, column, 1, 4);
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
    addBox(vmrGrid, "frVmr", {"vmrname", "Имя файла:", false}, 0, 0);
    addBox(vmrGrid, "frVmr", {"vmrpath", "Путь к файлу:", false}, 1, 0);
    addBox(vmrGrid, "frVmr", {"date_change", "Дата изменения:", false}, 2, 0);
    vmrGrid->setColumnStretch(1, 1);

    QGroupBox* zip = рамка("frZIP", QStringLiteral("Сведения о ZIP-архиве:"));
    auto* zipGrid = new QGridLayout(zip);
    addBox(zipGrid, "frZIP", {"filename", "Имя файла:", false}, 0, 0);
    addBox(zipGrid, "frZIP", {"zippath", "Путь к файлу:", false}, 1, 0);
    zipGrid->addWidget(m_repair, 2, 1, Qt::AlignRight);
    zipGrid->setColumnStretch(1, 1);

    QGroupBox* send = рамка("frSend", QStringLiteral("Сведения о заявке:"));
    auto* sendGrid = new QGridLayout(send);
    addBox(sendGrid, "frSend", {"num", "Номер заявки:", false}, 0, 0);
    addBox(sendGrid, "frSend", {"status", "Статус:", false}, 1, 0);
    addBox(sendGrid, "frSend", {"date_o", "Дата отправки:", false}, 0, 2);
    addBox(sendGrid, "frSend", {"datet", "Дата обновления:", false}, 1, 2);
    addBox(sendGrid, "frSend", {"sert", "Сертификат отправителя:", true}, 2, 0);
    addBox(sendGrid, "frSend", {"textst", "Комментарий:", true}, 4, 0);
    sendGrid->setColumnStretch(1, 1);
    sendGrid->setColumnStretch(3, 1);
    sendGrid->setRowStretch(5, 1);
    auto* textst = static_cast<QPlainTextEdit*>(m_boxes.value(QStringLiteral("textst")));
    textst->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* sert = static_cast<QPlainTextEdit*>(m_boxes.value(QStringLiteral("sert")));
    sert->setMaximumHeight(sert->fontMetrics().lineSpacing() * 4);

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
    }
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
        }
    }
}

QString ExchangeDetails::text(const QString& name) const {
    QWidget* box = m_boxes.value(name);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        return text->toPlainText();
    return {};
}

QWidget* ExchangeDetails::box(const QString& name) const { return m_boxes.value(name); }
