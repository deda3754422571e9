// Stands in for the page until it is built; says so plainly instead of pretending to work.
export { default } from "../unavailable/UnavailablePage";
