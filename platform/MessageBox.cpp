/*
 * Shows a modal message box and turns the way it ended into a result id. The type bits of flags
 * choose a list of button specs; each becomes a button in the box, an entry in the table that maps
 * it back to its id, and an entry in the record given to the modal hook. A nonzero result passed
 * to that record's End wins over a clicked button.
 */
#include "platform/MessageBox.h"

#include "platform/MessageBoxFlags.h"
#include "platform/TWindow.h"
#include "platform/qt/FontImpl.h"
#include "platform/qt/LookPainting.h"
#include "platform/qt/ModalLoop.h"
#include "platform/qt/PushButtonWidget.h"
#include "platform/qt/WindowImpl.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

struct TButtonSpec {
    int Id;
    const char* Text;
    QMessageBox::ButtonRole Role;
};

// The buttons of each MB_ type, in their order on screen.
std::vector<TButtonSpec> ButtonsOf(unsigned type) {
    const TButtonSpec ok{IDOK, "OK", QMessageBox::AcceptRole};
    const TButtonSpec cancel{IDCANCEL, "ｷｬﾝｾﾙ", QMessageBox::RejectRole};
    const TButtonSpec yes{IDYES, "はい(&Y)", QMessageBox::YesRole};
    const TButtonSpec no{IDNO, "いいえ(&N)", QMessageBox::NoRole};
    switch (type) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "中止(&A)", QMessageBox::RejectRole},
                {IDRETRY, "再試行(&R)", QMessageBox::AcceptRole},
                {IDIGNORE, "無視(&I)", QMessageBox::AcceptRole}};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "再試行(&R)", QMessageBox::AcceptRole}, cancel};
    // MB_OK and types without a case of their own get a lone OK.
    default:
        return {ok};
    }
}

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int ShowMessageBox(TWindow* owner, const char* text, const char* caption, unsigned flags) {
    QWidget* parent = owner != nullptr ? TWindowImpl::WidgetOf(*owner) : nullptr;
    QMessageBox box(parent != nullptr ? parent->window() : nullptr);
    // A message box is a dialog like the program's own.
    ApplyLook(box);
    box.setFont(DefaultGuiFont().Impl().Font);
    const QString title = QString::fromUtf8(caption != nullptr ? caption : "エラー");
    box.setWindowTitle(title);
    box.setText(QString::fromUtf8(text != nullptr ? text : ""));
    box.setIcon(IconOf(flags));

    TModalInfo info;
    info.Kind = TModalKind::MessageBox;
    info.Caption = title.toStdString();
    info.Text = text != nullptr ? text : "";
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const TButtonSpec& spec : ButtonsOf(flags & MB_TYPEMASK)) {
        auto* button = new TPushButtonWidget(QString::fromUtf8(spec.Text));
        box.addButton(button, spec.Role);
        buttons.emplace_back(button, spec.Id);
        info.Buttons.push_back({spec.Id, spec.Text});
        if (buttons.size() == 1) box.setDefaultButton(button);
        // With OK and Cancel, OK takes the escape role first and Cancel then replaces it; a lone
        // OK keeps it, so Escape can close that box too.
        if (spec.Id == IDCANCEL || buttons.size() == 1) box.setEscapeButton(button);
    }
    // Holds buttons by reference, which works because the loop ends before this function returns.
    // An id that no button has does nothing.
    info.Press = [&buttons](int id) {
        for (const auto& [button, buttonId] : buttons) {
            if (buttonId == id) button->click();
        }
    };
    // Zero means that End gave no result, so End(0) closes the box but leaves the result to the
    // code after the loop.
    int ended = 0;
    info.End = [&box, &ended](int result) {
        ended = result;
        box.done(QDialog::Rejected);
    };

    RunModalLoop(box, info, [&box] { return box.exec(); });
    if (ended != 0) return ended;
    // The value of exec is not used; the id comes from finding the clicked button in the table.
    for (const auto& [button, buttonId] : buttons) {
        if (box.clickedButton() == button) return buttonId;
    }
    return buttons.size() == 1 ? buttons.front().second : IDCANCEL;
}
