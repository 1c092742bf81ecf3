/*
 * Gathers event names as compile-time strings, so that senders in different places spell an event
 * the same way. A name is passed as the first argument of a send call, stored with the event in
 * the queue and posted to the server unchanged. Editing a string therefore changes what the server
 * receives, while events already waiting on disk keep the old spelling.
 */
#pragma once
// The event names the game's senders share. Names in upper case are literals of their senders.
namespace Tarvex::SDK {

// Needs no instance and no .cpp file: static constexpr members are implicitly inline, so any
// number of sources can include them.
struct EventsDef {
    static constexpr const char* OPEN = "open";
    static constexpr const char* LOADING_START = "loading_start";
    static constexpr const char* LOADING_END = "loading_end";
    // For level index 12 the full name is level_attempts_12. The constant ends without the
    // underscore, so the sender adds both parts.
    static constexpr const char* LEVEL_ATTEMPTS = "level_attempts";    // + "_" + level index
    static constexpr const char* COMPLETED_LEVEL = "completed_level";  // + "_" + level index
    static constexpr const char* LOADED_BANNER = "loaded_banner";
    static constexpr const char* LOADED_INTERSTITIAL = "loaded_interstitial";
    static constexpr const char* LOADED_REWARDED_VIDEO = "loaded_rewarded_video";
    static constexpr const char* IMPRESSION_BANNER = "impression_banner";
    static constexpr const char* IMPRESSION_INTERSTITIAL = "impression_interstitial";
    static constexpr const char* IMPRESSION_REWARDED_VIDEO = "impression_rewarded_video";
    static constexpr const char* CLICKED_BANNER = "clicked_banner";
    static constexpr const char* CLICKED_INTERSTITIAL = "clicked_interstitial";
    static constexpr const char* CLICKED_REWARDED_VIDEO = "clicked_rewarded_video";
    static constexpr const char* CLOSED_INTERSTITIAL = "closed_interstitial";
    static constexpr const char* CLOSED_REWARDED_VIDEO = "closed_rewarded_video";
    static constexpr const char* REFRESHING_BANNER = "refreshing_banner";
    static constexpr const char* VIDEO_REWARD_AVAILABILITY = "video_reward_availability";
    static constexpr const char* VIDEO_REWARD_RECEIVED = "video_reward_received";
    static constexpr const char* PRESS_RATING = "press_rating";
    static constexpr const char* PRESS_UPDATE_GAME = "press_update_game";
    static constexpr const char* IMPRESSION_CROSS_PROMO = "impression_cross_promo";
    static constexpr const char* CLICKED_CROSS_PROMO = "clicked_cross_promo";
    static constexpr const char* INVITE_FRIENDS = "invite_friends";
    static constexpr const char* FB_LOGIN = "fb_login";
    static constexpr const char* FB_LOGOUT = "fb_logout";
};

}  // namespace Tarvex::SDK
