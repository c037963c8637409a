/*
 * Presents a form's window-less controls to screen readers through Qt's accessibility interfaces.
 * The installed factory gives each form an interface whose children are the controls with a
 * non-empty name, followed by the form's child widgets. Interfaces for controls are made on first
 * request and kept by id until the form's interface goes. They can outlive their control, so they
 * check that it still exists before reading it, and a press is queued and checked again when it
 * runs.
 */
#include "controls/ImageFormAccessible.h"

#include "controls/ImageForm.h"

#include <QPointer>
#include <algorithm>

namespace {

/// A window-less control as a screen reader sees it: a button named by its window, pressed as a click.
class ControlAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ControlAccessible(TImageForm* form, TControl* control)
        : m_form(form)
        , m_control(control) {}

    bool isValid() const override {
        if (!m_form)
            return false;
        // Compares addresses only, so a control that has already been deleted is never
        // dereferenced here. The other methods call this before they touch m_control.
        const std::vector<TControl*>& controls = m_form->Controls();
        return std::find(controls.begin(), controls.end(), m_control) != controls.end();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_form ? m_form->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_form); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return m_form->AccessibleName(m_control);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect bounds = m_control->BoundsRect();
        // Screen readers work in screen coordinates, while the control's rectangle is relative to
        // the form.
        return QRect(m_form->mapToGlobal(bounds.topLeft()), bounds.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A visible control on a hidden form counts as invisible too.
        state.invisible = !m_control->Visible() || !m_form->isVisible();
        state.disabled = !m_control->Enabled();
        state.hotTracked = m_form->CurrentControl() == m_control;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast to the base class matters: with two base classes the action part lies at a
        // different address from the object, and a void pointer cannot be adjusted afterwards.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        return isValid() && m_control->Enabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !isValid() || !m_control->Enabled())
            return;
        // Later, from the event loop: the reader's request waits for this call to return, and a press may
        // run for as long as the training program does.
        QMetaObject::invokeMethod(
            m_form.data(),
            [form = m_form, control = m_control] {
                if (!form)
                    return;
                // The control may have been deleted or disabled while the call was queued, so the
                // checks made in doAction are repeated before the pointer is used.
                const std::vector<TControl*>& controls = form->Controls();
                if (std::find(controls.begin(), controls.end(), control) != controls.end() &&
                    control->Enabled())
                    form->AccessiblePress(control);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TImageForm> m_form;
    TControl* m_control;
};

// Returning nullptr for other objects leaves them to Qt's remaining factories.
QAccessibleInterface* FormFactory(const QString&, QObject* object) {
    if (auto* form = qobject_cast<TImageForm*>(object))
        return new ImageFormAccessible(form);
    return nullptr;
}

} // namespace

ImageFormAccessible::ImageFormAccessible(TImageForm* form)
    : QAccessibleWidget(form, QAccessible::Window) {}

ImageFormAccessible::~ImageFormAccessible() {
    // Qt's registry holds the control interfaces by id, so they are deleted through it rather than
    // directly.
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
}

void ImageFormAccessible::InstallFactory() {
    // Each form's constructor calls this; the static initialiser installs the factory on the first
    // call only.
    static const bool installed = [] {
        QAccessible::installFactory(FormFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TImageForm* ImageFormAccessible::Form() const {
    // The constructor accepts only a TImageForm, which is why the static cast holds.
    return static_cast<TImageForm*>(widget());
}

// Built afresh on each call, in the order the controls were created. Indexes therefore shift when
// a control is added, removed, or gains or loses its name.
std::vector<TControl*> ImageFormAccessible::NamedControls() const {
    std::vector<TControl*> named;
    for (TControl* control : Form()->Controls()) {
        if (!Form()->AccessibleName(control).isEmpty())
            named.push_back(control);
    }
    return named;
}

QAccessibleInterface* ImageFormAccessible::InterfaceOf(TControl* control) const {
    // Reuses the interface made earlier, so a reader asking twice for the same control gets the
    // same object, and indexOfChild can recognise it by address.
    const auto known = m_children.constFind(control);
    if (known != m_children.cend())
        return QAccessible::accessibleInterface(*known);
    auto* created = new ControlAccessible(Form(), control);
    m_children.insert(control, QAccessible::registerAccessibleInterface(created));
    return created;
}

int ImageFormAccessible::childCount() const {
    return int(NamedControls().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* ImageFormAccessible::child(int index) const {
    const std::vector<TControl*> named = NamedControls();
    // Named controls come first. With three of them, index 1 is the second control and index 4 is
    // child 1 of the widget's own children.
    if (index >= 0 && index < int(named.size()))
        return InterfaceOf(named[size_t(index)]);
    return QAccessibleWidget::child(index - int(named.size()));
}

int ImageFormAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<TControl*> named = NamedControls();
    for (size_t i = 0; i < named.size(); ++i) {
        // Only looks up interfaces and creates none: a control without an entry was never handed
        // out, so it cannot be the child asked about.
        const auto known = m_children.constFind(named[i]);
        if (known != m_children.cend() && QAccessible::accessibleInterface(*known) == child)
            return int(i);
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // The reverse of the shift in child: with three named controls, widget child 1 becomes index
    // 4. A child unknown to both lists stays -1.
    return widgetIndex < 0 ? -1 : widgetIndex + int(named.size());
}

QAccessibleInterface* ImageFormAccessible::childAt(int x, int y) const {
    // The control the pointer would reach there, when the reader knows it.
    TControl* const top = Form()->ControlAt(Form()->mapFromGlobal(QPoint(x, y)));
    // An unnamed control on top still covers a named one beneath it, as it does for the pointer;
    // the question then goes to the widget's own children.
    if (top && !Form()->AccessibleName(top).isEmpty())
        return InterfaceOf(top);
    return QAccessibleWidget::childAt(x, y);
}
