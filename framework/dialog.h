/// @file
/// Dialog bases: dialogs from resource templates, run modal or modeless, with a table of
/// control rows that binds wrapper objects to the template's controls when the dialog starts.
#pragma once

#include "framework/window.h"

class zkCDialog;

/// One row of a dialog's control table; the table ends with a row whose factory is null.
struct zkCControlRow {
    /// Creates the wrapper object of control @p id, which binds itself to the existing control.
    zkCWindow* (*factory)(zkCDialog* dialog, int id);
    int id; ///< the template's control id
};

/// A dialog over a template. Carries the window base's Destroy and Create; the modal and
/// modeless classes below choose how it runs.
class zkCDialog : public zkCWindow {
public:
    zkCDialog(const char* dialogTemplate, zkCWindow* parent,
              const zkCControlRow* controls = nullptr);

    /// The dialog's own set-up once its window exists; the value for WM_INITDIALOG.
    virtual int OnInitDialog();
    /// @p save 0 fills the controls from the fields, 1 reads them back (and marks saved).
    virtual int ExchangeData(int save);

    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// Runs the template modally; stores the run's result; false when the run failed (-1).
    bool DoModal();
    /// Creates the dialog window and returns at once; whether a window was created.
    bool CreateModeless();
    /// Ends the modal run with the result field.
    void EndModal();
    /// Binds wrapper objects to the template's controls; with @p exchange calls ExchangeData(0).
    void BindControlTable(bool exchange);
    /// The start of the dialog on WM_INITDIALOG.
    int InitDialogInternal();

    int GetResult() const { return m_result; }
    void SetResult(int result) { m_result = result; }
    bool IsSaved() const { return m_saved != 0; }
    int GetFirstControlId() const { return m_firstControlId; }

    zkCDialog* GetModelessNext() const { return m_modelessNext; }
    void SetModelessNext(zkCDialog* next) { m_modelessNext = next; }
    zkCDialog** GetModelessLink() { return &m_modelessNext; }

    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    uint32_t m_saved = 0;                ///< 1 after ExchangeData(1)
    const zkCControlRow* m_controls;     ///< null or rows ending with a null factory
    const char* m_template;              ///< resource name or number
    int m_result = 0;                    ///< 1 after OK, 0 after Cancel, or the dialog's own
    int m_firstControlId = 0;            ///< first table row present in the template
    zkCDialog* m_modelessNext = nullptr; ///< next dialog of the application's modeless list
};

/// A dialog that runs on its caller's stack until it ends.
class zkCModalDialog : public zkCDialog {
public:
    using zkCDialog::zkCDialog;
    int Destroy() override;
    int Create() override;
};

/// A dialog that runs beside the main window; it is in the application's modeless list for its
/// whole life, so that the message loop gives it dialog keyboard handling.
class zkCModelessDialog : public zkCDialog {
public:
    zkCModelessDialog(const char* dialogTemplate, zkCWindow* parent,
                      const zkCControlRow* controls = nullptr);
    ~zkCModelessDialog() override;
    int Create() override;
};

/// A dialog that is modeless or modal as its flag says.
class zkCSwitchDialog : public zkCDialog {
public:
    zkCSwitchDialog(const char* dialogTemplate, zkCWindow* parent, int modeless,
                    const zkCControlRow* controls = nullptr);
    ~zkCSwitchDialog() override;
    int Destroy() override;
    int Create() override;
    bool IsModeless() const { return m_modeless == 1; }

protected:
    int32_t m_modeless; ///< 1: modeless
};
