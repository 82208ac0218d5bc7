/*
 * Both download routines follow one course: Start checks the address and sends the request, the
 * routine waits for it, Arrived sorts out failures, and the body is then decoded or measured.
 * Results go into the caller's MoregameDownload with `ok` set last, after the content is in place.
 * An early exit leaves that object as it was passed in.
 */
#include "services/cross_promotion/MoregameDownload.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/PictureDecoder.h"
#include "services/cross_promotion/MoregameSettings.h"

namespace {

/// Fetches `address` into `request` (left empty when the address is refused).
bool Start(const std::string& address, std::shared_ptr<HttpRequest>& request) {
    if (!MoregameLinks::IsFetchable(address)) {
        // An empty address gets no warning, unlike one that is present but refused.
        if (!address.empty())
            Debug::LogWarning("Moregame: refused to download from '" + MoregameLinks::Printable(address) +
                              "': only https addresses are fetched");
        return false;
    }
    request = std::make_shared<HttpRequest>(address, "GET");
    request->Send();
    return true;
}

/// Whether the transfer brought a body (a failure is logged).
bool Arrived(const HttpRequest& request) {
    if (request.outcome() == HttpOutcome::Success) return true;
    Debug::Log("Moregame: download from '" + MoregameLinks::Printable(request.url()) + "' failed: " +
               request.error());
    return false;
}

}  // namespace

Routine DownloadMoregamePicture(std::string address, bool opaque, std::shared_ptr<MoregameDownload> out) {
    std::shared_ptr<HttpRequest> request;
    if (!Start(address, request)) co_return;
    // The raw pointer stays valid through the wait because `request`, kept in the routine's frame,
    // owns the object.
    co_await WaitUntil([r = request.get()] { return r->IsDone(); });
    if (!Arrived(*request)) co_return;
    std::string why;
    // text() holds the picture's encoded bytes here, and a refusal leaves its reason in `why`.
    TexturePtr picture = PictureDecoder::Decode(request->text(), MoregameLimits::Current().picture, opaque, why);
    if (!picture) {
        Debug::LogWarning("Moregame: the picture from '" + MoregameLinks::Printable(address) +
                          "' is refused: " + why);
        co_return;
    }
    out->picture = std::move(picture);
    out->ok = true;
}

Routine DownloadMoregameText(std::string address, std::size_t maxBytes, std::shared_ptr<MoregameDownload> out) {
    std::shared_ptr<HttpRequest> request;
    if (!Start(address, request)) co_return;
    co_await WaitUntil([r = request.get()] { return r->IsDone(); });
    if (!Arrived(*request)) co_return;
    // The limit is inclusive: with maxBytes at 1000, a body of 1000 bytes passes and one of 1001
    // is refused whole, not cut.
    if (request->text().size() > maxBytes) {
        Debug::LogWarning("Moregame: the file from '" + MoregameLinks::Printable(address) + "' has more than " +
                          std::to_string(maxBytes) + " bytes; it is refused");
        co_return;
    }
    out->text = request->text();
    out->ok = true;
}
