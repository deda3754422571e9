// Every browser-storage key, cookie and in-page event of the web UI lives here,
// so that no two features reuse a name and nobody retypes one.

/** Browser-storage keys (local storage; values are strings). */
export const STORAGE_KEYS = {
  token: "kestrel_token",
  user: "kestrel_user",
  deviceToken: "kestrel_device_token",
  hasSession: "kestrel_has_session",
  pendingInvite: "kestrel_pending_invite",
  oauthReturn: "kestrel_oauth_return",
  workspace: "kestrel_workspace",
  workspaceObj: "kestrel_workspace_obj",
  role: "kestrel_role",
  pendingSignupInvite: "talvora_pending_signup_invite",
  theme: "kestrel_theme",
  locale: "talvora_locale",
  sidebarPinned: "kestrel_sidebar_pinned",
  navGroups: "kestrel_nav_groups",
} as const;

/** Per-entity storage keys: the prefix followed by the entity's id. */
export const STORAGE_KEY_PREFIXES = {
  storagePolicyAck: "kestrel_storage_policy_ack_",
  reviewSnooze: "kestrel_review_snooze_",
  /** Left behind by older builds' persisted response cache; deleted at load. */
  responseCache: "mcache:",
} as const;

/** Keys owned by feature areas, listed here so that no two areas reuse one. */
export const FEATURE_STORAGE_KEYS = {
  myWorkFilter: "kestrel_meu_trabalho_filter",
  myWorkView: "kestrel_meu_trabalho_view",
  taskHistoryPrefix: "kestrel_history_",
  taskModalExpanded: "tlv_task_modal_expanded",
  teamMembers: "kestrel_team_members",
  friends: "kestrel_friends",
  squads: "kestrel_squads",
  chatThreadPrefix: "kestrel_chat_thread_",
  portfolioPrefix: "kestrel_portfolio_",
  payerDoc: "talvora_payer_doc",
  meetingChatText: "kestrel_chat_text",
  docsZoom: "docs.zoom",
  reportZoom: "report_zoom",
  reportOpsLayoutPrefix: "report_ops_layout_",
} as const;

/** Cookies: the session-token mirror and the language choice. Nothing else. */
export const COOKIES = {
  token: "kestrel_token",
  locale: "talvora_locale",
} as const;

/** In-page events, dispatched on window as CustomEvent. */
export const PROFILE_EVENT = "kestrel:profile";
export const WORKSPACE_EVENT = "kestrel:workspace";
export const INBOX_EVENT = "kestrel:inbox";
export const ROLE_EVENT = "kestrel-role";
export const DOCS_PAGES_CHANGED_EVENT = "talvora-docs-pages-changed";
export const DOCS_ZOOM_EVENT = "docs:zoom";

/** Credential that getToken reports when the server's own cookie holds the session. */
export const COOKIE_SESSION_CREDENTIAL = "cookie-session";
