import { useCallback, useMemo } from "react";
import { CACHE } from "../http/cacheKeys";
import { useCached } from "../http/useCached";
import { workspaceApi } from "./api";
import { useActiveWorkspaceId } from "./useActiveWorkspaceId";
import { fallbackMember, membersById } from "./members";
import type { Member } from "./types";

const NO_MEMBERS: Member[] = [];

export interface MembersView {
  members: Member[];
  loading: boolean;
  byId: Map<string, Member>;
  /** The member with this id, or a fallback record built from the id. */
  person: (id: string) => Member;
}

/**
 * The members of a workspace (the active one when none is given), loaded when
 * first shown and again when the workspace changes. Failures leave the list empty.
 */
export function useMembers(workspaceId?: string): MembersView {
  const activeId = useActiveWorkspaceId();
  const id = workspaceId ?? activeId;
  // Reloads when the workspace changes and when its member list is invalidated (a role changed);
  // an answer for a previous workspace is never shown for the new one. Failures leave the list empty.
  const view = useCached(id ? CACHE.members.key(id) : undefined, () => workspaceApi.listMembers(id!));
  const members = view.data ?? NO_MEMBERS;
  const loading = view.loading;
  const byId = useMemo(() => membersById(members), [members]);
  const person = useCallback((memberId: string) => byId.get(memberId) ?? fallbackMember(memberId), [byId]);
  return { members, loading, byId, person };
}
