// The reply bodies of the services' requests, each read by the function its service reads it with.
// The first byte picks the reply, the rest is its body:
//   0  configuration request: {"message": <address of the document>}
//   1  user id: {"txuid": ...}, or the same shape as loose text; the id goes back in later requests
//   2  version check: {"message": <newest build number>}
// (The configuration document and the campaign list have targets of their own; the tracking, push
// and impression posts read only the status of their reply.)
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/http/WebAddress.h"
#include "services/config/GameInfo.h"
#include "services/config/PublisherMessages.h"
#include "services/identity/AuthenInfo.h"
#include "services/identity/DeviceInfo.h"
#include "shell/persistence/RequestBuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string body(fuzz::Bytes(data + 1, size - 1));
    Tarvex::SDK::ResponseData reply;
    std::string error;
    switch (data[0] % 3) {
        case 0:
            if (Tarvex::SDK::ResponseData::Parse(body, reply, error)) platform::IsWebAddress(reply.message);
            break;
        case 1: {
            const std::string id = Tarvex::SDK::DeviceInfo::ParseTXUID(body);
            Tarvex::SDK::AuthenInfo next;
            next.txUid = id;
            const std::string sent = Tarvex::Utils::GetBodyRawFromSerializeClass(next);
            fuzz::Check(nlohmann::json::parse(sent, nullptr, false).is_object(), "a user id echoed back is valid JSON");
            break;
        }
        case 2:
            if (Tarvex::SDK::ResponseData::Parse(body, reply, error)) Tarvex::GameInfo::ParseBuildNumber(reply.message);
            break;
    }
    return 0;
}
