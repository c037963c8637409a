#pragma once

#include <QAccessibleWidget>
#include <QHash>

class TControl;
class TImageForm;

/// What a screen reader sees of a picture window: the window, and one button for each of its
/// window-less controls that the window gives a name. Pictures that only decorate have no name and are
/// passed over. The names are asked of the window whenever the reader reads them, so they follow its
/// language.
class ImageFormAccessible final : public QAccessibleWidget {
public:
    explicit ImageFormAccessible(TImageForm* form);
    ~ImageFormAccessible() override;
    Q_DISABLE_COPY_MOVE(ImageFormAccessible)

    /// Makes every picture window answer with this interface; called as the first window is made.
    static void InstallFactory();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    TImageForm* Form() const;
    /// The controls a reader sees, bottom of the stacking order first, as the form lists them.
    std::vector<TControl*> NamedControls() const;
    QAccessibleInterface* InterfaceOf(TControl* control) const;

    /// One interface a control for as long as this one lives, as the accessibility framework asks.
    mutable QHash<TControl*, QAccessible::Id> m_children;
};
