/*
 * Lets the user pick one raster from a list and shows its picture in a fixed box. The constructor
 * copies the entries, fills the combo in the same order and previews the first; later choices
 * reach показать() through activated. The position of an item is its link to m_пункты, so the two
 * must keep the same order. OK goes through подтвердить(), which stores the entry before
 * accepting, and Выбрать() returns it or nothing. The raster table is held by reference and has to
 * outlive the form.
 */
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "drawing/widgets/RasterCopyDialog.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "model/XmlVersion.h"
#include "platform/Prompter.h"

namespace {
constexpr QSize размерПросмотраРастра(392, 262);
}

RasterCopyDialog::RasterCopyDialog(const std::vector<ПунктРастра>& пункты, const ТаблицаРастров& растры,
                                   QWidget* parent)
    : QDialog(parent), m_пункты(пункты), m_растры(растры) {
    setObjectName(QStringLiteral("frmImPic"));
    setWindowTitle(QStringLiteral("Копирование растра"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* frame = new QGroupBox(QStringLiteral("Выберите раздел (экземпляр раздела)"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    m_list = new QComboBox(frame);
    m_list->setObjectName(QStringLiteral("Cm1"));
    m_list->setEditable(true);
    // Typed text must not become an item, since items are matched to m_пункты by position.
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->setMinimumWidth(260);
    frameLayout->addWidget(m_list);
    top->addWidget(frame, 1);

    auto* buttons = new QVBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_help = new QPushButton(QStringLiteral("Помощь"), this);
    m_help->setObjectName(QStringLiteral("Комманда2"));
    // Keeps Enter from opening the manual when this button has the focus.
    m_help->setAutoDefault(false);
    for (QPushButton* b : {m_ok, m_cancel, m_help})
        buttons->addWidget(b);
    buttons->addStretch(1);
    top->addLayout(buttons);
    layout->addLayout(top);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Pic1"));
    m_preview->setFixedSize(размерПросмотраРастра);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_preview);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (const ПунктРастра& пункт : m_пункты)
        m_list->addItem(пункт.текст, пункт.раздел);
    connect(m_list, &QComboBox::activated, this, &RasterCopyDialog::показать);
    connect(m_ok, &QPushButton::clicked, this, &RasterCopyDialog::подтвердить);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { ОткрытьРуководство(ВерсияXML(), QStringLiteral("Rasters")); });
    if (!m_пункты.empty()) {
        m_list->setCurrentIndex(0);
        // setCurrentIndex() doesn't emit activated, so the first preview is requested directly.
        // The message about an empty file name can therefore come up before the form is shown.
        показать(0);
    }
}

// The entry shown in the list; a typed text that names no entry selects none.
int RasterCopyDialog::выбранный() const {
    const int index = m_list->currentIndex();
    // Typing alone leaves the current index on the item chosen before, so the text is compared as
    // well; otherwise OK would return an entry the box no longer shows.
    if (index < 0 || index >= static_cast<int>(m_пункты.size()) || m_list->currentText() != m_list->itemText(index))
        return -1;
    return index;
}

void RasterCopyDialog::показать(int index) {
    if (index < 0 || index >= static_cast<int>(m_пункты.size()))
        return;
    const ПунктРастра& пункт = m_пункты[static_cast<size_t>(index)];
    const QString путь = m_растры.запись(пункт.раздел, пункт.экземпляр).ФайлРастра.trimmed();
    if (путь.isEmpty()) {
        prompter().message(QStringLiteral("В этом разделе не указано имя файла растра."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
        return;
    }
    const QString файл = ФайлРастраДляЗагрузки(путь);
    // A file that isn't there is passed over without a message, and the preview keeps what it
    // showed.
    if (!QFileInfo(файл).isFile())
        return;
    QImageReader reader(файл);
    // The preview needs no more pixels than it shows.
    const QSize size = reader.size();
    // Rasters wider than 1568 or higher than 1048 pixels are reduced while reading, to fit 784 x
    // 524 with their proportions kept: 6000 x 3000 is read as 784 x 392. A smaller raster, or one
    // whose size the reader can't tell beforehand, is read in full.
    if (size.isValid() && (size.width() > 4 * размерПросмотраРастра.width() ||
                           size.height() > 4 * размерПросмотраРастра.height()))
        reader.setScaledSize(size.scaled(размерПросмотраРастра * 2, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        m_preview->clear();
        return;
    }
    // Stretched to the box, as the box shows every raster.
    m_preview->setPixmap(QPixmap::fromImage(
        image.scaled(m_preview->contentsRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void RasterCopyDialog::подтвердить() {
    const int index = выбранный();
    if (index < 0) {
        // Without a valid entry OK ends like Cancel, so accept() is reached only after m_выбор is
        // set.
        reject();
        return;
    }
    m_выбор = m_пункты[static_cast<size_t>(index)];
    accept();
}

std::optional<ПунктРастра> RasterCopyDialog::Выбрать(const std::vector<ПунктРастра>& пункты,
                                                      const ТаблицаРастров& растры, QWidget* parent) {
    RasterCopyDialog dialog(пункты, растры, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.выбор();
}
