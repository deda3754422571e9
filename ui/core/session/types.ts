/** The signed-in user as the server describes it (the server may send more fields). */
export interface User {
  id: string;
  name: string;
  email: string;
  avatarUrl: string | null;
  /** The web UI acts on "ACCOUNTANT" and "SUPERADMIN". */
  platformRole?: string | null;
  features?: { instagram?: boolean; [feature: string]: unknown } | null;
  bio?: string | null;
  areas?: string[] | null;
  portfolioUrl?: string | null;
  cursorColor?: string | null;
}

/** Fields a user may change on their own profile. */
export type ProfileChanges = Partial<Pick<User, "name" | "avatarUrl" | "bio" | "areas" | "portfolioUrl" | "cursorColor">>;

/** A successful sign-in. */
export interface SignInSuccess {
  access_token: string;
  user: User;
  deviceToken?: string;
}

/** The server wants the e-mail code before it opens a session. */
export interface CodeChallenge {
  challenge: true;
  challengeId: string;
  email?: string;
}
