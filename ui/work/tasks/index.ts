// The task model that every work-management view shares.
export * from "./statuses";
export * from "./convert";
export * from "./storedArt";
export * from "./times";
export * from "./predicates";
export * from "./moves";
export * from "./formats";
export * from "./columns";
export { tasksApi } from "./api";
export type * from "./api";
