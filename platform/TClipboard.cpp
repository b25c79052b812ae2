/*
 * Guards the desktop clipboard with a program-wide flag: a successful Open claims it, Empty and
 * SetText work only under that claim, and Close or the destructor gives it up. GetText reads
 * without a claim.
 */
#include "platform/TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace {

bool anyOpen = false;

QClipboard* Desktop() {
    return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

TClipboard::~TClipboard() {
    Close();
}

bool TClipboard::Open(TWindow*) {
    if (open_) return true;
    // Testing Desktop() here is what lets Empty and SetText use it without a null test of their
    // own.
    if (anyOpen || Desktop() == nullptr) return false;
    anyOpen = true;
    open_ = true;
    return true;
}

bool TClipboard::Empty() {
    if (!open_) return false;
    Desktop()->clear();
    return true;
}

bool TClipboard::SetText(std::string_view utf8) {
    if (!open_) return false;
    Desktop()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    return true;
}

void TClipboard::Close() {
    // An object that never got the claim must not clear another's.
    if (!open_) return;
    open_ = false;
    anyOpen = false;
}

std::optional<std::string> TClipboard::GetText() {
    QClipboard* clipboard = Desktop();
    if (clipboard == nullptr) return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return clipboard->text().toStdString();
}
