/// @file
/// Dialog bases and the dialog procedure.
#include "framework/dialog.h"

#include "framework/app.h"
#include "framework/control.h"
#include "framework/error.h"

namespace {

/// Messages whose answer is the dialog procedure's own return value.
bool AnswersDirectly(UINT message)
{
    // The seven WM_CTLCOLOR messages have consecutive numbers, so one range test covers them. For
    // the messages named here the system reads the procedure's return value itself and ignores
    // DWLP_MSGRESULT.
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON;
}

} // namespace

zkCDialog::zkCDialog(const char* dialogTemplate, zkCWindow* parent, const zkCControlRow* controls)
    : zkCWindow(nullptr, parent, 0), m_controls(controls), m_template(dialogTemplate)
{
    // A dialog's window comes from its template: no child style of its own.
    m_style = 0;
}

int zkCDialog::OnInitDialog()
{
    return 0;
}

int zkCDialog::ExchangeData(int save)
{
    if (save == 1) {
        m_saved = 1;
    }
    return 1;
}

// Both buttons store m_result before calling the virtual Destroy, because the modal version passes
// that field to EndDialog. Nothing of the object is touched after Destroy, since a self-owned
// dialog is deleted while it handles WM_DESTROY.
int zkCDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    switch (id) {
    case IDOK:
        // The answer does not keep the dialog open; a dialog that refuses overrides OnCommand.
        ExchangeData(1);
        m_result = 1;
        Destroy();
        return 1;
    case IDCANCEL:
        m_result = 0;
        Destroy();
        return 1;
    default:
        return 0;
    }
}

bool zkCDialog::DoModal()
{
    // The dialog pointer travels as the creation parameter and comes back as lParam of
    // WM_INITDIALOG. The call returns what EndModal handed to EndDialog, so a dialog whose own
    // result is -1 is reported as a failed run.
    m_result = static_cast<int>(DialogBoxParamA(g_app.GetInstance(), m_template, GetParentHandle(),
                                                &DialogProc, reinterpret_cast<LPARAM>(this)));
    return m_result != -1;
}

bool zkCDialog::CreateModeless()
{
    return CreateDialogParamA(g_app.GetInstance(), m_template, GetParentHandle(), &DialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

void zkCDialog::EndModal()
{
    EndDialog(m_hwnd, m_result);
}

// Walks the rows up to the null factory and skips ids the template does not have, so one table can
// serve templates with fewer controls. A control that already has a wrapper keeps it, which lets
// the table be bound again without creating a second object.
void zkCDialog::BindControlTable(bool exchange)
{
    for (const zkCControlRow* row = m_controls; row != nullptr && row->factory != nullptr; ++row) {
        HWND control = GetDlgItem(m_hwnd, row->id);
        if (control == nullptr) {
            continue;
        }
        if (m_firstControlId == 0) {
            m_firstControlId = row->id;
        }
        if (FromHandle(control) == nullptr) {
            row->factory(this, row->id);
        }
    }
    if (exchange) {
        ExchangeData(0);
    }
}

// Wrappers are bound first so that OnInitDialog can use them. The exchange is held back until
// after OnInitDialog, so values it puts in the fields still reach the controls.
int zkCDialog::InitDialogInternal()
{
    m_saved = 0;
    m_firstControlId = 0;
    BindControlTable(false);
    int result = OnInitDialog();
    if (m_firstControlId != 0) {
        HWND first = GetDlgItem(m_hwnd, m_firstControlId);
        if (FromHandle(first) != nullptr) {
            SetFocus(first);
            result = 1;
        }
    }
    ExchangeData(0);
    return result;
}

// WM_INITDIALOG ties the window to its object; later messages find the object through the handle
// and go to Dispatch, apart from those answered here.
INT_PTR CALLBACK zkCDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        if (message == WM_INITDIALOG) {
            auto* dialog = reinterpret_cast<zkCDialog*>(lParam);
            dialog->Attach(hwnd, true);
            return dialog->InitDialogInternal();
        }
        auto* dialog = dynamic_cast<zkCDialog*>(FromHandle(hwnd));
        // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is attached yet;
        // 0 leaves them to the system's default handling.
        if (dialog == nullptr) {
            return 0;
        }
        zkCMessage msg = {message, wParam, lParam, 0};
        switch (message) {
        case WM_DESTROY: {
            // The result is copied out first because the object may be deleted before the return.
            const int result = dialog->Dispatch(&msg);
            if (dialog->m_selfOwned) {
                delete dialog;
            } else {
                dialog->Detach(true);
            }
            return result;
        }
        case WM_DRAWITEM:
            return DrawBoundControl(hwnd, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)) ? 1 : 0;
        case WM_SETCURSOR:
        case WM_MOUSEMOVE:
        case WM_ACTIVATEAPP:
            if (ApplyApplicationState(message, wParam)) {
                return 1;
            }
            break;
        default:
            break;
        }
        // From here on just the handle and the local message are used, as the handler may have
        // destroyed and deleted the dialog.
        if (dialog->Dispatch(&msg) != 1) {
            return 0;
        }
        if (AnswersDirectly(message)) {
            return msg.result;
        }
        // For other messages a dialog procedure returns 1 for "handled" and leaves the actual
        // answer in this window slot.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, msg.result);
        return 1;
    } catch (zkCError* error) {
        // The error is stopped here because a C++ exception must not travel through the system's
        // frames that called this procedure.
        zkReportError(error, hwnd);
        return 0;
    }
}

int zkCModalDialog::Destroy()
{
    EndModal();
    return 1;
}

int zkCModalDialog::Create()
{
    return DoModal() ? 1 : 0;
}

zkCModelessDialog::zkCModelessDialog(const char* dialogTemplate, zkCWindow* parent,
                                     const zkCControlRow* controls)
    : zkCDialog(dialogTemplate, parent, controls)
{
    // Registration is tied to the object and not to its window, so the destructor has to take the
    // entry out or the list would keep a dangling pointer.
    g_app.AddModelessDialog(this);
}

zkCModelessDialog::~zkCModelessDialog()
{
    g_app.RemoveModelessDialog(this);
}

int zkCModelessDialog::Create()
{
    return CreateModeless() ? 1 : 0;
}

zkCSwitchDialog::zkCSwitchDialog(const char* dialogTemplate, zkCWindow* parent, int modeless,
                                 const zkCControlRow* controls)
    : zkCDialog(dialogTemplate, parent, controls), m_modeless(modeless)
{
    // The value 1 alone means modeless; any other value runs modal and stays out of the list. The
    // destructor tests the same flag, so entering and removing stay paired.
    if (m_modeless == 1) {
        g_app.AddModelessDialog(this);
    }
}

zkCSwitchDialog::~zkCSwitchDialog()
{
    if (m_modeless == 1) {
        g_app.RemoveModelessDialog(this);
    }
}

// A modal run has to be ended with EndDialog so that DialogBoxParam returns to the caller, while a
// modeless window is destroyed directly.
int zkCSwitchDialog::Destroy()
{
    if (m_modeless == 1) {
        return zkCWindow::Destroy();
    }
    EndModal();
    return 1;
}

int zkCSwitchDialog::Create()
{
    if (m_modeless == 1) {
        return CreateModeless() ? 1 : 0;
    }
    return DoModal() ? 1 : 0;
}
