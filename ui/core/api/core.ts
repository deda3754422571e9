import { request } from "../http/request";
import { getDeviceToken, setStoredUser, storeSignIn } from "../session/session";
import { tokenStore } from "../session/tokenStore";
import type { CodeChallenge, ProfileChanges, SignInSuccess, User } from "../session/types";
import { workspaceApi } from "../workspace/api";
import type { InviteInfo } from "../workspace/types";

export type LoginResult = { ok: true; user: User } | { ok: false; challengeId: string; email: string };

/** The device description of a user-agent text: at most its first 120 characters. */
export function deviceLabelOf(userAgent: string | undefined): string {
  return (userAgent ?? "").slice(0, 120);
}

/** The description sent when the user asks to remember this device (empty without a navigator). */
export function deviceLabel(): string {
  return deviceLabelOf(typeof navigator === "undefined" ? undefined : navigator.userAgent);
}

function isChallenge(answer: SignInSuccess | CodeChallenge): answer is CodeChallenge {
  return (answer as CodeChallenge).challenge === true;
}

/** Operations of the client core on the API server. */
export const api = {
  /** Signs in with e-mail and password; a remembered device skips the e-mail code. */
  async login(email: string, password: string): Promise<LoginResult> {
    const deviceToken = getDeviceToken();
    const body = deviceToken ? { email, password, deviceToken } : { email, password };
    const answer = await request<SignInSuccess | CodeChallenge>("/auth/login", { method: "POST", body: JSON.stringify(body) });
    if (isChallenge(answer)) return { ok: false, challengeId: answer.challengeId, email: answer.email || email };
    storeSignIn(answer);
    return { ok: true, user: answer.user };
  },

  /** Answers the e-mail code; keeps the device token only when the user asked to be remembered. */
  async verifyLoginCode(challengeId: string, code: string, rememberDevice: boolean): Promise<SignInSuccess> {
    const answer = await request<SignInSuccess>("/auth/login/verify", {
      method: "POST",
      body: JSON.stringify({ challengeId, code, rememberDevice, deviceLabel: deviceLabel() }),
    });
    if (rememberDevice && answer.deviceToken) tokenStore.setDeviceToken(answer.deviceToken);
    storeSignIn(answer);
    return answer;
  },

  resendLoginCode(challengeId: string): Promise<unknown> {
    return request("/auth/login/resend", { method: "POST", body: JSON.stringify({ challengeId }) });
  },

  async me(): Promise<User> {
    const user = await request<User>("/auth/me");
    setStoredUser(user);
    return user;
  },

  async updateProfile(changes: ProfileChanges): Promise<User> {
    const user = await request<User>("/auth/me", { method: "PATCH", body: JSON.stringify(changes) });
    setStoredUser(user);
    return user;
  },

  /** Ends every session and forgets every remembered device of the user, on all devices. */
  logoutAllDevices(): Promise<unknown> {
    return request("/auth/logout", { method: "POST", body: "{}" });
  },

  async signupMode(): Promise<boolean> {
    const answer = await request<{ gated?: boolean }>("/public/signup-mode");
    return answer?.gated === true;
  },

  inviteInfo(token: string): Promise<InviteInfo> {
    return request<InviteInfo>("/invites/" + encodeURIComponent(token));
  },

  async acceptInvite(token: string, functionLabel?: string): Promise<string | undefined> {
    const body = functionLabel ? { token, functionLabel } : { token };
    const answer = await request<{ workspaceId?: string }>("/invites/accept", { method: "POST", body: JSON.stringify(body) });
    return answer?.workspaceId;
  },

  // Workspaces, members, invites and access requests.
  ...workspaceApi,
};
