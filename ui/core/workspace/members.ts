import type { Member } from "./types";

/** The record shown for an id that is not among the members (a former member, a stale reference). */
export function fallbackMember(id: string): Member {
  return {
    id,
    name: id,
    initials: id.slice(0, 2).toUpperCase() || "?",
    email: "",
    avatarUrl: null,
    areas: [],
    role: "MEMBER",
    canConfirmDisputes: false,
    source: "member",
  };
}

export function membersById(members: readonly Member[]): Map<string, Member> {
  return new Map(members.map((member) => [member.id, member]));
}

/** The workspace's owner first, then everyone else in the server's order. */
export function ownerFirst(members: readonly Member[]): { owner: Member | undefined; others: Member[] } {
  const owner = members.find((member) => member.role === "OWNER");
  return { owner, others: members.filter((member) => member !== owner) };
}
