/*
 * Builds one FindResponse override per class out of macro pieces. DEFINE_RESPONSE_TABLE1 opens the
 * function and a static array, the EV_ lines fill it, and END_RESPONSE_TABLE closes the array and
 * adds the search loop, so the pieces compile only in that order. A request that matches no entry
 * goes on to the base class's FindResponse, which lets a derived class answer an id before its
 * base does.
 */
#pragma once

// Response tables: a static table per class of (command id, notification
// code) -> member function, searched by TWindow::EvCommand before the base
// class's table.
//
//   class TMyWin : public TWindow { ... DECLARE_RESPONSE_TABLE(TMyWin); };
//
//   DEFINE_RESPONSE_TABLE1(TMyWin, TWindow)
//       EV_COMMAND(101, CmSearch),
//       EV_CHILD_NOTIFY(102, LBN_SELCHANGE, SelChanged),
//   END_RESPONSE_TABLE;
//
// EV_COMMAND answers commands (menus, accelerators, SendMessage) and, when
// no notification entry matched, a child's notification code 0 (a button
// click). EV_CHILD_NOTIFY answers one child's notification code.

enum class TResponseKind { Command, Notify, NotifyAnyCode };

// Typed on the window class so that Call gets a T& and can reach T's own methods without a cast.
template <class T> struct TResponseEntry {
    TResponseKind Kind;
    unsigned Id;
    // Compared only for Notify entries; Command and NotifyAnyCode entries store 0 here and the
    // search ignores it.
    unsigned Code;
    // A plain function pointer, which the captureless lambdas of the EV_ macros convert to. Null
    // marks the closing entry.
    void (*Call)(T& window, unsigned id, unsigned code);
};

// Leaves the class in its private section, so members declared after it are private unless a new
// access label follows. The static_assert only absorbs the semicolon written after the macro.
#define DECLARE_RESPONSE_TABLE(cls)                                                                \
protected:                                                                                         \
    bool FindResponse(TResponseKind kind, unsigned id, unsigned code) override;                    \
                                                                                                   \
private:                                                                                           \
    static_assert(true)

// The two aliases let the later macros name the class and its base without being given them again.
// The array is static: it is built once and shared by all objects of the class, so entries must
// not depend on one window's state.
#define DEFINE_RESPONSE_TABLE1(cls, base)                                                          \
    bool cls::FindResponse(TResponseKind kind_, unsigned id_, unsigned code_) {                    \
        using TTableClass = cls;                                                                   \
        using TTableBase = base;                                                                   \
        static const TResponseEntry<TTableClass> entries_[] = {

// The method is called without arguments. The lambda sits inside a member function of the class,
// so the method may be private.
#define EV_COMMAND(id, method)                                                                     \
    {                                                                                              \
        TResponseKind::Command, static_cast<unsigned>(id), 0u,                                     \
            [](TTableClass& w, unsigned, unsigned) { w.method(); }                                 \
    }

// Passes the id on, so that one method can serve several commands, each with its own entry.
#define EV_COMMAND_AND_ID(id, method)                                                              \
    {                                                                                              \
        TResponseKind::Command, static_cast<unsigned>(id), 0u,                                     \
            [](TTableClass& w, unsigned i, unsigned) { w.method(i); }                              \
    }

// Id and code must both match. The method is not told the code, as the entry already fixes it.
#define EV_CHILD_NOTIFY(id, code, method)                                                          \
    {                                                                                              \
        TResponseKind::Notify, static_cast<unsigned>(id), static_cast<unsigned>(code),             \
            [](TTableClass& w, unsigned, unsigned) { w.method(); }                                 \
    }

// Matches whatever the code is and passes it to the method. The first match wins, so an
// EV_CHILD_NOTIFY for the same id has to stand above this entry to be reached.
#define EV_CHILD_NOTIFY_ALL_CODES(id, method)                                                      \
    {                                                                                              \
        TResponseKind::NotifyAnyCode, static_cast<unsigned>(id), 0u,                               \
            [](TTableClass& w, unsigned, unsigned c) { w.method(c); }                              \
    }

// The closing entry lets each EV_ line end in a comma and keeps the array from being empty; its
// null Call makes the loop skip it even when id 0 is sought. For a Notify request with id 102 and
// code 5, an entry (Notify, 102, 1) fails on the code, while a later (NotifyAnyCode, 102) matches.
// The loop returns straight after the call and does not touch the window again.
#define END_RESPONSE_TABLE                                                                         \
    { TResponseKind::Command, 0u, 0u, nullptr }                                                    \
    }                                                                                              \
    ;                                                                                              \
    for (const auto& entry_ : entries_) {                                                          \
        if (entry_.Call == nullptr || entry_.Id != id_) continue;                                  \
        const bool match_ =                                                                        \
            (kind_ == TResponseKind::Command && entry_.Kind == TResponseKind::Command) ||          \
            (kind_ == TResponseKind::Notify &&                                                     \
             ((entry_.Kind == TResponseKind::Notify && entry_.Code == code_) ||                    \
              entry_.Kind == TResponseKind::NotifyAnyCode));                                       \
        if (match_) {                                                                              \
            entry_.Call(*this, id_, code_);                                                        \
            return true;                                                                           \
        }                                                                                          \
    }                                                                                              \
    return TTableBase::FindResponse(kind_, id_, code_);                                            \
    }                                                                                              \
    static_assert(true)
