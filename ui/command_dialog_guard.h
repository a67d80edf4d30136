/// @file
/// The main window's one place for a command's question or dialog.
#pragma once

#include "ui/main_window.h"

/// Takes the main window's one place for a command's question or dialog: while a box is open its
/// modal loop still delivers commands posted before, which must not ask a second time.
class KVWCCommandDialogGuard {
public:
    explicit KVWCCommandDialogGuard(KVWCMainWindow& window)
        : m_window(window), m_taken(!window.m_commandDialog)
    {
        window.m_commandDialog = true;
    }
    ~KVWCCommandDialogGuard()
    {
        if (m_taken) {
            m_window.m_commandDialog = false;
        }
    }
    KVWCCommandDialogGuard(const KVWCCommandDialogGuard&) = delete;
    KVWCCommandDialogGuard& operator=(const KVWCCommandDialogGuard&) = delete;
    bool Taken() const { return m_taken; }

private:
    KVWCMainWindow& m_window;
    bool m_taken;
};
