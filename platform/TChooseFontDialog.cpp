/*
 * Builds a font dialog from three lists and writes the choice into the caller's data on OK. The
 * lists are filled and preselected from the request first, and the signals are connected only
 * afterwards, so the preselection does not count as the user's pick. The current rows then serve
 * as the state from which both the sample and the result are read. faceChosen decides separately
 * whether the face name in LogFont is overwritten.
 */
#include "platform/TChooseFontDialog.h"

#include "platform/GdiConstants.h"
#include "platform/MessageBoxFlags.h"
#include "platform/TFont.h"
#include "platform/qt/LookPainting.h"
#include "platform/qt/ModalLoop.h"
#include "platform/qt/PushButtonWidget.h"
#include "platform/qt/WindowImpl.h"
#include "text/TextLimit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Only for probing a face in InstalledFaces; it has no bearing on the sizes offered.
constexpr int MeasureHeight = 16;
constexpr int Sizes[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 28, 32, 36, 48};
// The order carries meaning: rows 2 and 3 are bold, odd rows are italic. Execute computes rows
// from this and reads them back the same way, so a reordering must change both.
constexpr const char* Styles[] = {"標準", "斜体", "太字", "太字 斜体"};
constexpr const char* Sample = "AaBbYyZz ｱｲｳ あア亜";

struct TFaces {
    std::vector<std::string> All;
    std::vector<std::string> Fixed;
};

// Installed families do not change while the program runs.
const TFaces& InstalledFaces() {
    // Measured on the first call and kept, since a font is created for every family. The
    // application must exist by then, as the font database needs it.
    static const TFaces faces = [] {
        TFaces found;
        for (const QString& family : QFontDatabase::families()) {
            if (QFontDatabase::isPrivateFamily(family)) continue;
            const std::string name = family.toStdString();
            found.All.push_back(name);
            const TFont font(name.c_str(), MeasureHeight);
            // A family that resolves to another face would be measured by its substitute, so it is
            // left out of Fixed; it stays in All.
            if (font.IsFixedPitch() && name == font.ResolvedFace()) found.Fixed.push_back(name);
        }
        return found;
    }();
    return faces;
}

void SelectText(QListWidget& list, const QString& text) {
    // Compares the whole text without regard to case. With no match the list keeps its current
    // row, which the callers check for afterwards.
    const QList<QListWidgetItem*> matches = list.findItems(text, Qt::MatchFixedString);
    if (!matches.isEmpty()) list.setCurrentItem(matches.front());
}

} // namespace

std::vector<std::string> TChooseFontDialog::FaceNames(bool fixedPitchOnly) {
    return fixedPitchOnly ? InstalledFaces().Fixed : InstalledFaces().All;
}

TChooseFontDialog::TChooseFontDialog(TWindow* parent, TData& data, TModule*)
    : parent_(parent), data_(data) {}

int TChooseFontDialog::Execute() {
    QWidget* owner = parent_ != nullptr ? TWindowImpl::WidgetOf(*parent_) : nullptr;
    // The widgets below are its children and go with it on return, so the choices have to be read
    // before Execute ends.
    QDialog dialog(owner != nullptr ? owner->window() : nullptr);
    dialog.setWindowTitle(QString::fromUtf8("フォント"));
    QFont dialogFont(QString::fromLatin1("IPAGothic"));
    dialogFont.setPixelSize(16);
    dialog.setFont(dialogFont);
    ApplyLook(dialog);

    auto* faces = new QListWidget(&dialog);
    faces->setObjectName(QStringLiteral("faces"));
    for (const std::string& face : FaceNames((data_.Flags & CF_FIXEDPITCHONLY) != 0))
        faces->addItem(QString::fromStdString(face));
    auto* styles = new QListWidget(&dialog);
    styles->setObjectName(QStringLiteral("styles"));
    for (const char* style : Styles)
        styles->addItem(QString::fromUtf8(style));
    auto* sizes = new QListWidget(&dialog);
    sizes->setObjectName(QStringLiteral("sizes"));
    auto* sample = new QLabel(QString::fromUtf8(Sample), &dialog);
    sample->setObjectName(QStringLiteral("sample"));
    sample->setMinimumHeight(56);
    sample->setFrameShape(QFrame::Box);

    // Start from the request, as its font resolves on this desktop.
    const LOGFONT& start = data_.LogFont;
    const bool init = (data_.Flags & CF_INITTOLOGFONTSTRUCT) != 0;
    // The sign is dropped because the list shows plain sizes: -20 starts at 20. A height of 0, or
    // no request, starts at 12.
    const int startHeight = init && start.lfHeight != 0 ? std::abs(start.lfHeight) : 12;
    std::vector<int> sizeList(std::begin(Sizes), std::end(Sizes));
    // An unusual size gets its own row, so that OK does not change it: 17 is inserted and sorted
    // between 16 and 18.
    if (std::find(sizeList.begin(), sizeList.end(), startHeight) == sizeList.end()) {
        sizeList.push_back(startHeight);
        std::sort(sizeList.begin(), sizeList.end());
    }
    for (int size : sizeList) {
        // A limit of 0 means no limit. The range also applies to the starting size, which may
        // therefore be missing from the list.
        if ((data_.SizeMin > 0 && size < data_.SizeMin) ||
            (data_.SizeMax > 0 && size > data_.SizeMax))
            continue;
        sizes->addItem(QString::number(size));
    }
    // The face asked for where it is installed; else the nearest, shown as
    // such but not chosen: OK without touching the face keeps the request.
    const TFont resolved(init ? start : LOGFONT{});
    const QString requested = QString::fromUtf8(init ? start.lfFaceName : "");
    const QString nearest = QString::fromUtf8(resolved.ResolvedFace());
    SelectText(*faces, nearest);
    // The nearest face may not be offered, for example when only fixed-pitch faces are listed; the
    // first row then becomes current.
    if (faces->currentRow() < 0) faces->setCurrentRow(0);
    // Only a request can be substituted; without CF_INITTOLOGFONTSTRUCT the face counts as chosen
    // from the start.
    const bool substituted = init && requested.compare(nearest, Qt::CaseInsensitive) != 0;
    auto* note = new QLabel(&dialog);
    note->setObjectName(QStringLiteral("substitute"));
    if (substituted) {
        // Removes the highlight but keeps the current item, so the sample can still be drawn in
        // the nearest face.
        faces->clearSelection();
        note->setText(QString::fromUtf8("「%1」がないため、近い「%2」で表示しています")
                          .arg(requested.isEmpty() ? QStringLiteral("?") : requested, nearest));
    }
    note->setVisible(substituted);
    bool faceChosen = !substituted;
    const bool bold = init && start.lfWeight >= FW_BOLD;
    const bool italic = init && start.lfItalic != 0;
    // Bold adds 2 and italic 1, so bold italic gives row 3, the last of Styles.
    styles->setCurrentRow((bold ? 2 : 0) + (italic ? 1 : 0));
    SelectText(*sizes, QString::number(startHeight));
    // Reached when the size limits removed the starting size.
    if (sizes->currentRow() < 0) sizes->setCurrentRow(0);

    auto updateSample = [&] {
        // A list can be empty, for example when the limits exclude each size; the sample then
        // stays as it is.
        if (faces->currentItem() == nullptr || sizes->currentItem() == nullptr) return;
        QFont font(faces->currentItem()->text());
        font.setPixelSize(sizes->currentItem()->text().toInt());
        font.setBold(styles->currentRow() >= 2);
        font.setItalic(styles->currentRow() % 2 == 1);
        sample->setFont(font);
    };
    QObject::connect(faces, &QListWidget::currentRowChanged, &dialog, updateSample);
    // Listens to the selection as well as the row: clicking the face that is already current, but
    // not highlighted, leaves the row alone and still has to count as a pick. Once set, faceChosen
    // stays set.
    QObject::connect(faces, &QListWidget::itemSelectionChanged, &dialog,
                     [&] { faceChosen = faceChosen || !faces->selectedItems().isEmpty(); });
    QObject::connect(styles, &QListWidget::currentRowChanged, &dialog, updateSample);
    QObject::connect(sizes, &QListWidget::currentRowChanged, &dialog, updateSample);
    updateSample();

    auto* buttons = new QDialogButtonBox(&dialog);
    auto* ok = new TPushButtonWidget(QStringLiteral("OK"));
    auto* cancel = new TPushButtonWidget(QString::fromUtf8("ｷｬﾝｾﾙ"));
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QGridLayout(&dialog);
    // Alt and the marked letter go to the list below the heading.
    const auto heading = [&](const char* text, QWidget* list, int column) {
        auto* label = new QLabel(QString::fromUtf8(text), &dialog);
        label->setBuddy(list);
        layout->addWidget(label, 0, column);
    };
    heading("フォント名(&F):", faces, 0);
    heading("スタイル(&Y):", styles, 1);
    heading("サイズ(&S):", sizes, 2);
    layout->addWidget(faces, 1, 0);
    layout->addWidget(styles, 1, 1);
    layout->addWidget(sizes, 1, 2);
    layout->addWidget(note, 2, 0, 1, 3);
    layout->addWidget(sample, 3, 0, 1, 3);
    layout->addWidget(buttons, 4, 0, 1, 3);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 1);
    dialog.resize(520, 360);

    TModalInfo info;
    info.Kind = TModalKind::FontDialog;
    info.Caption = dialog.windowTitle().toStdString();
    info.Buttons = {{IDOK, "OK"}, {IDCANCEL, "ｷｬﾝｾﾙ"}};
    // Clicks the real buttons, so a programmed press takes the same route through the button box
    // as the user's.
    info.Press = [&](int id) {
        if (id == IDOK) ok->click();
        if (id == IDCANCEL) cancel->click();
    };
    info.End = [&](int result) {
        dialog.done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
    };
    const int result = RunModalLoop(dialog, info, [&] { return dialog.exec(); });
    // An accepted dialog without a current face or size has no result to give and is treated as
    // cancelled. The caller's data has not been written up to here.
    if (result != QDialog::Accepted || faces->currentItem() == nullptr ||
        sizes->currentItem() == nullptr)
        return IDCANCEL;

    LOGFONT& chosen = data_.LogFont;
    if (faceChosen) {
        const std::string face = faces->currentItem()->text().toStdString();
        // string::copy adds no terminator; the cleared array supplies the zeros after the name.
        std::memset(chosen.lfFaceName, 0, sizeof chosen.lfFaceName);
        const std::string fitted = FitTextLimit(face, LF_FACESIZE);
        fitted.copy(chosen.lfFaceName, fitted.size());
    }
    // The face on show, even when the requested name was kept in LogFont. The pitch below is
    // therefore measured on the substitute.
    const std::string face = faces->currentItem()->text().toStdString();
    const int height = sizes->currentItem()->text().toInt();
    // A negative height asks for the character height, as the dialog gives.
    chosen.lfHeight = -height;
    // Width 0 leaves the character width to the font, so a width in the request does not distort
    // the new height.
    chosen.lfWidth = 0;
    chosen.lfWeight = styles->currentRow() >= 2 ? FW_BOLD : FW_NORMAL;
    chosen.lfItalic = styles->currentRow() % 2 == 1 ? 1 : 0;
    const TFont font(face.c_str(), height);
    chosen.lfPitchAndFamily = font.IsFixedPitch() ? FIXED_PITCH : VARIABLE_PITCH;
    // Derived from the pixel height: choosing 16 gives 160 here and -16 in lfHeight.
    data_.PointSize = height * 10;
    data_.FontType = SCREEN_FONTTYPE;
    return IDOK;
}
