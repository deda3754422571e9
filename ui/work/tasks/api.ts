import { cached, forceRefresh, invalidate } from "../../core/http/cache";
import { CACHE } from "../../core/http/cacheKeys";
import { request } from "../../core/http/request";

// ---- Server records ----

/** One block of a briefing document. */
export interface BriefingBlock {
  id: string;
  type: "text" | "h1" | "h2" | "h3" | "bullet" | "numbered" | "todo" | "image" | "table";
  text?: string;
  checked?: boolean;
  image?: BriefingImage;
  columns?: string[];
  rows?: string[][];
}

export interface BriefingImage {
  url: string;
  name?: string;
  kind?: "upload" | "external";
  downloadUrl?: string;
}

/** A comment pinned on one picture of the art; `x`, `y` are relative (0–1). */
export interface ArtPin {
  id: string;
  img: number;
  x: number;
  y: number;
  author: string;
  text: string;
}

/** One change request, oldest first in `revisions`. */
export interface Revision {
  id: string;
  authorName: string;
  createdAt: string;
  doc: BriefingBlock[];
  resolved: boolean;
  images?: string[];
  pins?: ArtPin[];
}

export interface ClientUpload {
  name: string;
  dataUrl: string;
  at: string;
}

/**
 * The `meta` fields the board task carries as they are (absent stays absent);
 * declared once so the record and the board task cannot drift apart.
 */
export interface TaskMetaCopied {
  igMediaId?: string | null;
  postAt?: string | null;
  briefing?: string;
  briefingDoc?: BriefingBlock[];
  briefingImages?: BriefingImage[];
  caption?: string;
  format?: string;
  socials?: string[];
  references?: string[];
  checklist?: unknown;
  pinned?: boolean;
  archived?: boolean;
  archivedAt?: string | null;
  deletedAt?: string | null;
  planning?: boolean;
  planningStatus?: string | null;
  mesRef?: string | null;
  feedbackCliente?: string | null;
  clientUploads?: ClientUpload[];
  feedApprovedAt?: string | null;
  boardColumnKey?: string | null;
  /** Older tasks carry a single picture here. */
  imageUrl?: string | null;
}

/** The web UI's own fields of a task; every key optional on reading. */
export interface TaskMeta extends TaskMetaCopied {
  type?: string;
  urgent?: boolean;
  date?: string | null;
  postTime?: string;
  clients?: string[];
  assignees?: string[];
  images?: string[];
  storyImages?: string[];
  reelVideoUrl?: string | null;
  blockedBy?: string[];
  revisions?: Revision[];
  // Keys only planning writes; carried so that they survive.
  [key: string]: unknown;
}

/** A task as every task operation answers it. */
export interface TaskRecord {
  id: string;
  title: string;
  status: string;
  urgency?: string | null;
  dueAt?: string | null;
  createdAt: string;
  coverUrl?: string | null;
  storyCoverUrl?: string | null;
  clientId?: string | null;
  assignedToId?: string | null;
  meta?: TaskMeta | null;
}

export interface SlideReview {
  status: "approved" | "change";
  comment?: string;
}

/** Full art of a task (`images` are real addresses, never placeholders). */
export interface TaskArt {
  images: string[];
  storyImages: string[];
  reelVideoUrl: string | null;
  slideReviews?: SlideReview[];
}

export interface TaskComment {
  id: string;
  authorName: string;
  body: string;
  createdAt: string;
}

export interface TaskVersion {
  id: string;
  number: number;
  title: string;
  status: string;
  authorName: string;
  createdAt: string;
}

/** A board column as the server keeps it; `key` is a status name or "cstm_…". */
export interface BoardColumnRecord {
  id: string;
  key: string;
  name: string;
  color: string;
  countsAsActive: boolean;
  countsAsDone: boolean;
}

export type ColumnRoleKey = "intake" | "planningApprove" | "feedApprove" | "taskApprove" | "requestChange" | "scheduledPosted";

/** Role key → key of the column the server sends the card to. */
export type ColumnRoles = Partial<Record<ColumnRoleKey, string>>;

export interface BoardColumnsAnswer {
  columns: BoardColumnRecord[];
  roles: ColumnRoles;
}

export interface CreateTaskBody {
  title: string;
  status: string;
  meta: TaskMeta;
  dueAt?: string | null;
}

/** WARNING: `meta`, when sent, is the whole meta (`toTaskMeta`), never a part. */
export interface UpdateTaskBody {
  title?: string;
  status?: string;
  meta?: TaskMeta;
  dueAt?: string | null;
}

export interface ColumnChanges {
  name?: string;
  color?: string;
}

// ---- Operations ----

function send<T>(path: string, method: string, body?: unknown): Promise<T> {
  return request<T>(path, { method, body: body === undefined ? undefined : JSON.stringify(body) });
}

async function dropTasks<T>(answer: Promise<T>): Promise<T> {
  const value = await answer;
  invalidate(CACHE.tasks.prefix);
  return value;
}

/** A column or role change: the cached column lists no longer hold. */
async function dropColumns<T>(answer: Promise<T>): Promise<T> {
  try {
    return await answer;
  } finally {
    // Also after a failure: the server may have applied part of it.
    invalidate(CACHE.boardColumns.prefix);
  }
}

/** Task, comment, version and board-column operations. */
export const tasksApi = {
  /** The workspace's tasks, cached 120 s; `force` reloads (keeping the old answer if that fails). */
  listTasks(workspaceId: string, force = false): Promise<TaskRecord[]> {
    const key = CACHE.tasks.key(workspaceId);
    const load = () => request<TaskRecord[]>(`/workspaces/${workspaceId}/tasks`);
    return force ? forceRefresh(key, load) : cached(key, CACHE.tasks.ttlMs, load);
  },

  getTask(id: string): Promise<TaskRecord> {
    return request<TaskRecord>(`/tasks/${id}`);
  },

  getTaskArt(id: string): Promise<TaskArt> {
    return request<TaskArt>(`/tasks/${id}/art`);
  },

  createTask(workspaceId: string, body: CreateTaskBody): Promise<TaskRecord> {
    return dropTasks(send<TaskRecord>(`/workspaces/${workspaceId}/tasks`, "POST", body));
  },

  updateTask(id: string, body: UpdateTaskBody): Promise<TaskRecord> {
    return dropTasks(send<TaskRecord>(`/tasks/${id}`, "PATCH", body));
  },

  updateTaskStatus(id: string, status: string): Promise<TaskRecord> {
    return dropTasks(send<TaskRecord>(`/tasks/${id}/status`, "PATCH", { status }));
  },

  deleteTask(id: string): Promise<unknown> {
    return dropTasks(send<unknown>(`/tasks/${id}`, "DELETE"));
  },

  listTaskComments(id: string): Promise<TaskComment[]> {
    return request<TaskComment[]>(`/tasks/${id}/comments`);
  },

  /** `mentions` (member ids) travel only when there are some. */
  addTaskComment(id: string, body: string, mentions: readonly string[] = []): Promise<TaskComment> {
    return send<TaskComment>(`/tasks/${id}/comments`, "POST", mentions.length > 0 ? { body, mentions } : { body });
  },

  listTaskVersions(id: string): Promise<TaskVersion[]> {
    return request<TaskVersion[]>(`/tasks/${id}/versions`);
  },

  /** Makes the version's content current; the cached lists then hold the old one, so they go. */
  restoreTaskVersion(id: string, versionId: string): Promise<TaskRecord> {
    return dropTasks(send<TaskRecord>(`/tasks/${id}/versions/${versionId}/restore`, "POST", {}));
  },

  /** The board's columns and roles, cached 15 s (the board's first load joins the shell's pre-warm); `force` reloads. */
  getBoardColumns(workspaceId: string, force = false): Promise<BoardColumnsAnswer> {
    const key = CACHE.boardColumns.key(workspaceId);
    const load = () => request<BoardColumnsAnswer>(`/workspaces/${workspaceId}/board/columns`);
    return force ? forceRefresh(key, load) : cached(key, CACHE.boardColumns.ttlMs, load);
  },

  async createBoardColumn(workspaceId: string, body: { name: string; color: string }): Promise<BoardColumnRecord[]> {
    const answer = await dropColumns(send<{ columns: BoardColumnRecord[] }>(`/workspaces/${workspaceId}/board/columns`, "POST", body));
    return answer.columns;
  },

  updateBoardColumn(workspaceId: string, dbId: string, changes: ColumnChanges): Promise<BoardColumnsAnswer> {
    return dropColumns(send<BoardColumnsAnswer>(`/workspaces/${workspaceId}/board/columns/${dbId}`, "PATCH", changes));
  },

  async deleteBoardColumn(workspaceId: string, dbId: string): Promise<BoardColumnRecord[]> {
    const answer = await dropColumns(send<{ columns: BoardColumnRecord[] }>(`/workspaces/${workspaceId}/board/columns/${dbId}`, "DELETE"));
    return answer.columns;
  },

  /** `order`: database ids of every column, in the new order. */
  reorderBoardColumns(workspaceId: string, order: readonly string[]): Promise<BoardColumnsAnswer> {
    return dropColumns(send<BoardColumnsAnswer>(`/workspaces/${workspaceId}/board/columns/reorder`, "POST", { order }));
  },

  /** Sends one role (or a few) with the chosen column key. */
  setBoardRoles(workspaceId: string, roles: ColumnRoles): Promise<BoardColumnsAnswer> {
    return dropColumns(send<BoardColumnsAnswer>(`/workspaces/${workspaceId}/board/roles`, "PUT", roles));
  },
};

/** The column operations the settings block uses; a test passes its own. */
export type ColumnsApi = Pick<typeof tasksApi, "getBoardColumns" | "updateBoardColumn" | "reorderBoardColumns" | "setBoardRoles">;
