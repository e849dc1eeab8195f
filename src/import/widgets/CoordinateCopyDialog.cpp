/*
 * Builds the modal window that picks a source table and point styles for copying coordinates, and
 * keeps its widgets as a mirror of m_choice. Clicks, list choices and typing in the source box go
 * into m_choice first, and refresh() then repaints the controls from it. Text typed into a style
 * combo is stored without a repaint. The constructor leaves the source list empty, so load() has
 * to succeed before the window is run. OK passes through m_choice.OK(), whose result confirmed()
 * reports to the caller.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "import/widgets/CoordinateCopyDialog.h"

#include "app/ShellServices.h"
#include "drawing/widgets/StyleCombos.h"
#include "import/widgets/StyleComboFrame.h"
#include "geometry/PlanTables.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// A value other than the set and grey ones shows as an unchecked box.
Qt::CheckState состояние(Флажок flag) {
    switch (flag) {
    case Флажок::Установлен:
        return Qt::Checked;
    case Флажок::Серый:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

void показатьФлажок(QCheckBox* box, Флажок flag) {
    const QSignalBlocker blocker(box);
    // The third state is on only while grey is shown. With it off, a click moves between checked
    // and unchecked, so the user cannot click a box into grey; a click on a grey box moves it to
    // checked.
    box->setTristate(flag == Флажок::Серый);
    box->setCheckState(состояние(flag));
}

}  // namespace

CoordinateCopyDialog::CoordinateCopyDialog(const ТаблицыПлана& plan, bool fromGr, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_choice(plan, fromGr), m_version(plan.ВерсияXML()) {
    setObjectName("frmImDial");
    setWindowTitle(QStringLiteral("Копирование координат"));
    setModal(true);

    auto* source = new QGroupBox(QStringLiteral("Выберите раздел и таблицу"), this);
    source->setObjectName("Frame1");
    m_source = new QComboBox(source);
    m_source->setObjectName("Cm1");
    m_source->setEditable(true);
    // Enter in the edit line must not append the typed text as an item: sourceChosen() hands the
    // item's position to m_choice, so the positions have to stay those of m_choice.Список().
    m_source->setInsertPolicy(QComboBox::NoInsert);
    m_source->setMinimumWidth(330);
    m_allTables = new QCheckBox(QStringLiteral("все таблицы раздела"), source);
    m_allTables->setObjectName("AllTables");
    m_allInstances = new QCheckBox(QStringLiteral("все экземпляры раздела"), source);
    m_allInstances->setObjectName("AllEx");
    auto* sourceLayout = new QGridLayout(source);
    sourceLayout->addWidget(m_source, 0, 0, 1, 2);
    sourceLayout->addWidget(m_allTables, 1, 0);
    sourceLayout->addWidget(m_allInstances, 1, 1);

    auto* frames = new QHBoxLayout;
    m_frames[0] = styleFrame(QStringLiteral("Типы для существующих точек"), 0);
    m_frames[1] = styleFrame(QStringLiteral("Типы для новых точек"), 1);
    frames->addWidget(m_frames[0]);
    frames->addWidget(m_frames[1]);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName("OKButton");
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName("CancelButton");
    auto* help = new QPushButton(QStringLiteral("Помощь"), this);
    help->setObjectName("Комманда2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    // The window follows the size hint of its layout, so it takes no room for the style frames
    // when load() hides them.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated and textEdited fire for the user's actions, not for setCurrentIndex() or
    // setEditText(). With currentIndexChanged or textChanged, the writes of refresh() could come
    // back here as input.
    connect(m_source, &QComboBox::activated, this, &CoordinateCopyDialog::sourceChosen);
    connect(m_source->lineEdit(), &QLineEdit::textEdited, this, &CoordinateCopyDialog::sourceTyped);
    // The handler stores only "set" or "cleared"; the grey state can come only from m_choice,
    // through refresh().
    connect(m_allTables, &QCheckBox::clicked, this, [this](bool checked) {
        m_choice.ВсеТаблицы = checked ? Флажок::Установлен : Флажок::Снят;
        refresh();
    });
    connect(m_allInstances, &QCheckBox::clicked, this, [this](bool checked) {
        m_choice.ВсеЭкземпляры = checked ? Флажок::Установлен : Флажок::Снят;
        refresh();
    });
    connect(m_ok, &QPushButton::clicked, this, &CoordinateCopyDialog::accepted);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ОткрытьРуководство(m_version, QStringLiteral("Import")); });
}

// Builds the frame of one group, 0 or 1, and fills its slots in m_types and m_styles. Both groups
// must be built before refresh() runs, since it uses both type boxes and all eight combos.
QGroupBox* CoordinateCopyDialog::styleFrame(const QString& title, int group) {
    auto* frame = new QGroupBox(title, this);
    frame->setObjectName(group == 0 ? "Frame2" : "Frame3");
    auto* box = new QCheckBox(ВыборКопированияКоординат::ИзИсходной, frame);
    box->setObjectName(QStringLiteral("Ch1_%1").arg(group));
    m_types[static_cast<size_t>(group)] = box;
    connect(box, &QCheckBox::clicked, this, [this, group](bool checked) {
        m_choice.УстановитьТип(group, checked);
        refresh();
    });
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(box);
    СобытияКомбоСтилей события;
    // The combos report a position of 0 to 3 within their frame, while m_choice counts 0 to 7 over
    // both. For group 1, position 2 becomes 4 * 1 + 2 = 6, the combo named ICm1_6.
    события.chosen = [this, group](int position, int index) { styleChosen(4 * group + position, index); };
    события.typed = [this, group](int position, const QString& text) { m_choice.ТекстКомбо(4 * group + position, text); };
    const std::array<QComboBox*, 4> combos = СоздатьКомбоСтилей(frame, layout, 4 * group, this, события);
    for (int position = 0; position < 4; ++position)
        m_styles[static_cast<size_t>(4 * group + position)] = combos[static_cast<size_t>(position)];
    return frame;
}

bool CoordinateCopyDialog::load() {
    // On failure the widgets stay untouched and the caller must not run the window.
    if (!m_choice.Загрузить(prompter(), statusSink()))
        return false;
    {
        // The first item added to an empty combo becomes current by itself. The blocker keeps that
        // quiet, and refresh() below sets the real selection.
        const QSignalBlocker blocker(m_source);
        m_source->clear();
        for (const auto& entry : m_choice.Список())
            m_source->addItem(entry.Заголовок, entry.Данные);
    }
    const bool styles = m_choice.ПоказатьТипы();
    m_frames[0]->setVisible(styles);
    m_frames[1]->setVisible(styles);
    refresh();
    return true;
}

void CoordinateCopyDialog::refresh() {
    {
        const QSignalBlocker blocker(m_source);
        // Index -1 clears the edit line, so the user's own text has to be written after it. With a
        // listed entry the combo shows that entry's caption.
        m_source->setCurrentIndex(m_choice.Выбранный());
        if (m_choice.Выбранный() < 0)
            m_source->setEditText(m_choice.ТекстИсточника());
    }
    показатьФлажок(m_allTables, m_choice.ВсеТаблицы);
    показатьФлажок(m_allInstances, m_choice.ВсеЭкземпляры);
    for (int g = 0; g < 2; ++g) {
        const QSignalBlocker blocker(m_types[static_cast<size_t>(g)]);
        m_types[static_cast<size_t>(g)]->setText(m_choice.ПодписьТипов());
        m_types[static_cast<size_t>(g)]->setChecked(m_choice.Тип(g));
    }
    for (int k = 0; k < 8; ++k)
        ПоказатьКомбоСтиля(m_styles[static_cast<size_t>(k)], m_choice.Комбо(k));
}

void CoordinateCopyDialog::sourceChosen(int index) {
    m_choice.Выбрать(index);
    refresh();
}

void CoordinateCopyDialog::sourceTyped(const QString& text) {
    m_choice.ВвестиТекст(text);
    refresh();
}

void CoordinateCopyDialog::styleChosen(int k, int index) {
    // The palette goes in as a callback that gets the current text and uses this window as its
    // first argument, so m_choice gets the colour without knowing the widget.
    m_choice.ЩелчокКомбо(k, index, [this](const QString& current) { return ВыбратьЦветИзПалитры(this, current); });
    refresh();
}

// Tells m_choice which style combo the user has moved to. The event is only observed and goes on
// to the base class, so the combo still takes the focus as usual.
bool CoordinateCopyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (ФокусКомбоСтиля(event)) {
        for (int k = 0; k < 8; ++k)
            if (watched == m_styles[static_cast<size_t>(k)])
                m_choice.ФокусКомбо(k);
    }
    return QDialog::eventFilter(watched, event);
}

void CoordinateCopyDialog::accepted() {
    // This must precede accept(): that call ends exec(), after which Показать() reads confirmed()
    // from m_choice. The method shares its name with the QDialog signal, which accept() emits by
    // itself.
    m_choice.OK();
    accept();
}

// False means either that load() failed and no window appeared, or that the choice was not
// confirmed. The result of exec() is not used, as the confirmation is kept in m_choice.
bool ОкноКопированияКоординат::Показать(const ТаблицыПлана& plan, bool fromGr) {
    CoordinateCopyDialog dialog(plan, fromGr, m_parent);
    if (!dialog.load())
        return false;
    dialog.exec();
    return dialog.confirmed();
}
