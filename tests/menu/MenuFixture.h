#pragma once

#include "common/ScopedXdg.h"
#include "controls/ImageForm.h"
#include "controls/PNGCells.h"
#include "dialogs/Msg_U.h"
#include "dialogs/Txt_U.h"
#include "menu/Main_U.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "shadow/Shadow_U.h"

#include <QCursor>
#include <QDir>
#include <QTest>
#include <memory>

/// A menu window on a clean settings store with its session and its dialogs, shown at a known place, with
/// its deferred start done so that the buttons work at once.
class MenuFixture {
public:
    /// `withShadow`: the shadow window too, made first as main makes it.
    explicit MenuFixture(uint8_t storedLanguage = 0, bool shadowOff = false, bool withShadow = false) {
        session.Settle().publicationYears = QStringLiteral("2019-2020");
        session.Settle().shadowOff = shadowOff;
        Settings::setLanguage(storedLanguage);
        if (withShadow)
            shadow = std::make_unique<TShadowFrm>(session);
        form = std::make_unique<TARFrm>(session, TARFrmPeers{shadow.get(), messages.get(), documents.get()});
        if (shadow)
            shadow->SetOwner(form.get());
        messages->SetOwner(form.get());
        documents->SetOwner(form.get());
    }
    Q_DISABLE_COPY_MOVE(MenuFixture)

    void showReady() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->TimerInit.stop();
        form->SetMenuEnabled(true);
        form->move(40, 40);
        QCoreApplication::processEvents();
    }

    /// Moves the pointer to a point of the window and lets the idle hit test run.
    void hover(const QPoint& local) {
        QTest::mouseMove(form.get(), local);
        // While a button is held the test's mouse move leaves the pointer where it was.
        QCursor::setPos(form->mapToGlobal(local));
        form->CheckHover();
    }

    void hoverOutside() {
        QCursor::setPos(form->mapToGlobal(QPoint(form->width() + 300, form->height() + 300)));
        form->CheckHover();
    }

    static QImage cell(TPNGCells& sheet, int row, int column) {
        const TPNGPicture* picture = sheet.GetCell(row, column);
        return picture ? ToImage(*picture) : QImage();
    }

    ScopedXdg xdg;
    Session session;
    std::unique_ptr<TShadowFrm> shadow;
    std::unique_ptr<TMsgFrm> messages = std::make_unique<TMsgFrm>(session);
    std::unique_ptr<TTxtFrm> documents = std::make_unique<TTxtFrm>(session, messages.get());
    std::unique_ptr<TARFrm> form;
};
