/*
 * Builds a small modal dialog from a template registered in code, and moves the text between its
 * edit field and the caller's buffer by the dialog's transfer mechanism. The constructor makes the
 * control objects and names the buffer; SetupWindow fills in the prompt once the controls exist.
 */
#include "platform/TInputDialog.h"

#include "platform/TEdit.h"
#include "platform/TStatic.h"

#include <algorithm>

namespace {

int RegisteredTemplate() {
    // The static initialiser registers the template once, on first use, before the TDialog base is
    // constructed with its id.
    static const int resId = [] {
        RegisterDialogTemplate(IDD_INPUTDIALOG,
                               {{},
                                0,
                                0,
                                180,
                                62,
                                WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                {},
                                0,
                                {
                                    LText({}, ID_PROMPT, 8, 6, 164, 10, SS_NOPREFIX),
                                    EditText(ID_INPUT, 8, 20, 164, 12),
                                    DefPushButton("OK", IDOK, 66, 42, 50, 14),
                                    PushButton("ｷｬﾝｾﾙ", IDCANCEL, 122, 42, 50, 14),
                                }});
        return IDD_INPUTDIALOG;
    }();
    return resId;
}

} // namespace

TInputDialog::TInputDialog(TWindow* parent, const char* title, const char* prompt, char* buffer,
                           int bufferSize, TModule* module)
    : TDialog(parent, RegisteredTemplate(), module), prompt_(prompt != nullptr ? prompt : "") {
    SetCaption(title);
    new TStatic(this, ID_PROMPT);
    // A negative size counts as 0, which gives a field without a byte limit and no transfer.
    const unsigned size = static_cast<unsigned>(std::max(bufferSize, 0));
    edit_ = new TEdit(this, ID_INPUT, size);
    if (buffer != nullptr && size > 0) SetTransferBuffer(buffer, size);
    SetModalDescription(TModalKind::InputDialog, prompt_);
}

void TInputDialog::LimitChars(unsigned maxChars) {
    edit_->LimitChars(maxChars);
}

void TInputDialog::SetupWindow() {
    TDialog::SetupWindow();
    // The template's prompt is empty, so the text has to be set here, after the base has set up
    // the controls.
    if (auto* prompt = dynamic_cast<TStatic*>(ChildWithId(ID_PROMPT)))
        prompt->SetText(prompt_.c_str());
}
