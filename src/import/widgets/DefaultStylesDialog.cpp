#include "import/widgets/DefaultStylesDialog.h"

#include "import/widgets/DialogButtons.h"
#include "drawing/widgets/StyleCombos.h"
#include "plan/CurrentDescriptions.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

DefaultStylesDialog::DefaultStylesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmXMLDial");
    setWindowTitle(QStringLiteral("Импорт сведений"));
    setModal(true);
    m_choice.Загрузить();

    auto* frame = new QGroupBox(QStringLiteral("Типы по умолчанию"), this);
    frame->setObjectName("Frame2");
    auto* frameLayout = new QVBoxLayout(frame);
    for (int k = 0; k < 4; ++k) {
        if (k == 0 || k == 2)
            frameLayout->addWidget(new QLabel(k == 0 ? QStringLiteral("Точки:") : QStringLiteral("Линии:"), frame));
        auto* combo = new QComboBox(frame);
        combo->setObjectName(QStringLiteral("ICm1_%1").arg(k));
        combo->setMinimumWidth(160);
        if (k == 0)
            ЗаполнитьСимволыТочек(combo);
        else if (k == 2)
            ЗаполнитьТипыЛиний(combo);
        else
            ЗаполнитьЦвета(combo);
        combo->installEventFilter(this);
        connect(combo, &QComboBox::activated, this, [this, k](int index) {
            m_choice.ЩелчокКомбо(k, index, [this](const QString& current) { return ВыбратьЦветИзПалитры(this, current); });
            refresh();
        });
        m_combos[static_cast<size_t>(k)] = combo;
        frameLayout->addWidget(combo);
    }

    const КнопкиДиалогаИмпорта buttons = СоздатьКнопкиДиалогаИмпорта(this, currentDescriptions().ВерсияXML(), true);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    refresh();

    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_choice.OK();
        m_confirmed = true;
        accept();
    });
}

void DefaultStylesDialog::refresh() {
    for (int k = 0; k < 4; ++k) {
        QComboBox* combo = m_combos[static_cast<size_t>(k)];
        const КомбоСтиля& state = m_choice.Комбо(k);
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(state.Индекс);
        // A colour number or a line width shows as the combo's own text.
        if (state.Индекс < 0 || combo->itemText(state.Индекс) != state.Текст) {
            combo->setEditable(true);
            combo->setEditText(state.Текст);
        }
    }
}

bool DefaultStylesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (int k = 0; k < 4; ++k)
            if (watched == m_combos[static_cast<size_t>(k)])
                m_choice.ФокусКомбо(k);
    return QDialog::eventFilter(watched, event);
}

bool ОкноСтилейПоУмолчанию::Показать() {
    DefaultStylesDialog dialog(m_parent);
    dialog.exec();
    return dialog.confirmed();
}
