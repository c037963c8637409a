#include "update/UpdateCheck.h"

#include "platform/LogCategories.h"
#include "session/MakerSite.h"
#include "text/Cp1251.h"

#include <QCoreApplication>
#include <QDate>
#include <QPointer>

namespace {

NoticeViewer& Viewer() {
    static NoticeViewer viewer;
    return viewer;
}

} // namespace

void SetNoticeViewer(NoticeViewer viewer) {
    Viewer() = std::move(viewer);
}

UpdateCheck::UpdateCheck(QByteArray url, ContextSource context, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_context(std::move(context)) {
    connect(&HTTPGet_Upd, &HttpGet::DoneString, this, &UpdateCheck::HTTPGet_UpdDoneString);
    connect(&HTTPGet_Upd, &HttpGet::Error, this, &UpdateCheck::HTTPGet_UpdError);
}

void UpdateCheck::Start() {
    // A request that cannot start fails as silently as one that fails later.
    (void)HTTPGet_Upd.Get(m_url);
}

void UpdateCheck::HTTPGet_UpdDoneString(const QByteArray& body) {
    const NoticeDecision decision = EvaluateNotice(body, m_context(), ReadNoticeStore());
    // Stored before the dialog shows: the user's answer in it is kept against this version.
    StoreNoticeDecision(decision);
    if (!decision.show)
        qCInfo(lcUpdate) << "a notice of" << body.size() << "bytes came; its rules let it not show";
    if (decision.show && Viewer())
        Viewer()(*decision.show);
}

void UpdateCheck::HTTPGet_UpdError(const QString& text, int code) {
    // The user hears of the check only through a notice.
    qCInfo(lcUpdate) << "no notice:" << text << "(code" << code << ")";
}

QByteArray UpdateNoticeAddress() {
    return "http://" + MakerSite::host() + "/upd-news/v18.txt";
}

NoticeContext CurrentNoticeContext(const QString& installedVersion) {
    NoticeContext context;
    context.installedVersion = WideToCp1251(installedVersion);
    context.dayOfMonth = QDate::currentDate().day();
    context.parity = InstallationParity();
    return context;
}

void StartUpdateCheck(const QString& installedVersion) {
    // Owned by the application object, so that it goes before the toolkit does; a request still hanging
    // then is abandoned, not waited for.
    static QPointer<UpdateCheck> check;
    if (!check)
        check = new UpdateCheck(
            UpdateNoticeAddress(), [installedVersion] { return CurrentNoticeContext(installedVersion); },
            QCoreApplication::instance());
    check->Start();
}
