/*
 * Runs Qt's colour dialog modally around the caller's data. Qt keeps its custom colours in one
 * table for the whole process, so Execute copies the caller's table in first and copies it back at
 * the end. The settings guard is set up before Qt's colours are touched and outlives the dialog,
 * which is destroyed explicitly before the colours are read back.
 */
#include "platform/TChooseColorDialog.h"

#include "platform/MessageBoxFlags.h"
#include "platform/qt/ModalLoop.h"
#include "platform/qt/WindowImpl.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include <memory>
#include <utility>

namespace {

// Qt's colour dialog reads its custom colours from the user's
// configuration and writes them back when a dialog goes. The program
// writes only its own settings file, so while a colour dialog lives the
// user scope points where nothing can be read or written.
class TNoUserSettings {
public:
    // setPath acts on the whole process, so other user-scope settings opened meanwhile are
    // redirected too.
    TNoUserSettings() {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    ~TNoUserSettings() {
        const QString home =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The former path is not remembered; both formats get the user's general configuration
        // directory.
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, home);
    }
    // A copy's destructor would restore the path while the first object still needs it redirected.
    TNoUserSettings(const TNoUserSettings&) = delete;
    TNoUserSettings& operator=(const TNoUserSettings&) = delete;
};

QColor ToQColor(TColor color) {
    return QColor(color.Red(), color.Green(), color.Blue());
}

TColor ToTColor(const QColor& color) {
    return TColor(color.red(), color.green(), color.blue());
}

// Static, so callers without a table share one that keeps its colours from one Execute to the
// next.
TColor* OwnTable() {
    static TColor table[CustomColorCount] = {};
    return table;
}

} // namespace

TChooseColorDialog::TChooseColorDialog(TWindow* parent, TData& data, TModule*)
    : parent_(parent), data_(data) {}

int TChooseColorDialog::Execute() {
    TColor* table = data_.CustColors != nullptr ? data_.CustColors : OwnTable();
    const TNoUserSettings noUserSettings;
    for (int i = 0; i < CustomColorCount; ++i)
        QColorDialog::setCustomColor(i, ToQColor(table[i]));

    QWidget* owner = parent_ != nullptr ? TWindowImpl::WidgetOf(*parent_) : nullptr;
    auto dialog = std::make_unique<QColorDialog>(owner != nullptr ? owner->window() : nullptr);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setWindowTitle(QString::fromUtf8("色の設定"));
    // Without CC_RGBINIT the caller's Color is ignored and the dialog starts at black.
    dialog->setCurrentColor((data_.Flags & CC_RGBINIT) != 0 ? ToQColor(data_.Color) : Qt::black);

    TModalInfo info;
    info.Kind = TModalKind::ColorDialog;
    info.Caption = dialog->windowTitle().toStdString();
    // The toolkit's own buttons, in the language it shows them in.
    if (const auto* box = dialog->findChild<QDialogButtonBox*>()) {
        for (const auto& [id, which] :
             {std::pair{IDOK, QDialogButtonBox::Ok}, {IDCANCEL, QDialogButtonBox::Cancel}}) {
            if (const QPushButton* button = box->button(which))
                info.Buttons.push_back({id, button->text().toStdString()});
        }
    }
    // The callbacks hold a plain pointer, so they must not run after dialog.reset() below.
    QColorDialog* box = dialog.get();
    info.Press = [box](int id) {
        if (id == IDOK) box->accept();
        if (id == IDCANCEL) box->reject();
    };
    info.End = [box](int result) {
        // The cast is needed because QColorDialog declares its own done() protected, while
        // QDialog's is public.
        static_cast<QDialog*>(box)->done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
    };
    const int result = RunModalLoop(*dialog, info, [box] { return box->exec(); });
    // Read now, as the dialog is gone on the next line.
    const QColor chosen = dialog->currentColor();
    dialog.reset();

    // Comes before the result is checked, so edits to the custom colours survive a cancel. Color
    // itself changes only after that check.
    for (int i = 0; i < CustomColorCount; ++i)
        table[i] = ToTColor(QColorDialog::customColor(i));
    if (result != QDialog::Accepted) return IDCANCEL;
    data_.Color = ToTColor(chosen);
    return IDOK;
}
